/*
 * Ties the game's classes to the engine: it fills the registry through which kind names in scene
 * data become behaviours, and installs the callbacks by which engine and ad code reach the game.
 * RegisterKinds is the entry point; the two functions before it are handed over as pointers and
 * run later, one when run state is reset, the other when a rewarded balance is to be shown.
 * Registration has to come before the loading of any scene that names these kinds.
 */
#include "game/RegisterKinds.h"

#include "engine/EngineKinds.h"
#include "engine/RunState.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Registry.h"
#include "game/RunNeeds.h"
#include "game/ads/AdmobManager.h"
#include "game/audio/MusicManager.h"
#include "game/audio/PooledSoundManager.h"
#include "game/combat/Health.h"
#include "game/combat/SpriteFlasher.h"
#include "game/controls/PlayerInput.h"
#include "game/core/DialogManager.h"
#include "game/core/DummySceneReloader.h"
#include "game/core/RunModifiers.h"
#include "game/core/TimeManager.h"
#include "game/effects/AnimatedUVs.h"
#include "game/effects/ArrowWiggle.h"
#include "game/effects/DamageText.h"
#include "game/effects/DestroyAfter.h"
#include "game/effects/EffectManager.h"
#include "game/effects/PixelDebris.h"
#include "game/effects/PixelExplosionOnDestroy.h"
#include "game/effects/Rotate.h"
#include "game/effects/SortingLayerInMeshRenderer.h"
#include "game/enemies/DamageOnCollision.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/Targettable.h"
#include "game/hud/Dialog_Pause.h"
#include "game/hud/UI_EnemyKillCount.h"
#include "game/hud/UI_Health.h"
#include "game/items/Box.h"
#include "game/items/BoxManager.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/levels/Gem.h"
#include "game/levels/LevelManager.h"
#include "game/meta/DatabaseManager.h"
#include "game/meta/Dialog_Legacy.h"
#include "game/meta/Dialog_Result.h"
#include "game/meta/Dialog_Shop.h"
#include "game/meta/DragSnapper.h"
#include "game/meta/LegacyManager.h"
#include "game/meta/PlayerMetaData.h"
#include "game/meta/SaveNotice.h"
#include "game/meta/ShopManager.h"
#include "game/meta/UpgradeRow.h"
#include "game/player/CameraFollow.h"
#include "game/player/CharacterController.h"
#include "game/player/Player.h"
#include "game/pools/ObjectPoolManager.h"
#include "game/relics/Dialog_Relic.h"
#include "game/relics/Relic.h"
#include "game/relics/RelicManager.h"
#include "game/relics/UI_Relic.h"
#include "game/treasure/TreasureArrow.h"
#include "game/treasure/TreasureChest.h"
#include "game/treasure/TreasureSpawnManager.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/SpawnOnDestroy.h"
#include "game/weapons/UI_Weapon.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponProjectile.h"
#include "game/weapons/laser/AsYouWish.h"
#include "game/weapons/laser/CBezier.h"
#include "game/weapons/laser/CLaserController.h"
#include "game/weapons/laser/CLaserRenderer.h"
#include "game/world/FloorChunk.h"
#include "game/world/MapManager.h"

namespace game {

namespace {

// The game's class-level state that a new engine starts without (scene loads keep it).
void ResetClassLevelRunState() {
  // Called on the class, so it needs no TimeManager object in a scene. Class-level state outlives
  // an engine: without this, a run that ended while paused would hand its pause to the next one in
  // the same process.
  TimeManager::Unpause();
  RunModifiers::Reset();
}

}  // namespace

// A reward's new balance reaches the legacy screen's label and rows, which read it from the
// store: the points just earned can be spent without closing the screen.
void ShowRewardedBalance(int) {
  // The amount passed in is ignored because the screen reads the store, so the store must hold the
  // new balance before this is called. With no DialogManager, or an empty Dialog_Legacy reference
  // in it, nothing happens.
  if (DialogManager::HasInstance())
    if (Dialog_Legacy* legacy = DialogManager::Instance().Dialog_Legacy.Get())
      legacy->ShowBalance();
}

// Once per process is enough: the scene-run fuzz target calls this in its initializer and then
// builds a new Engine for each input. Nothing here may therefore rely on a running engine or a
// loaded scene.
void RegisterKinds() {
  engine::RegisterEngineKinds();
  engine::RegisterRunState();
  // Only hands over the function's address; nothing is reset at this point. State added to a game
  // class as a static needs its reset in that function, or it carries over into the next run.
  engine::OnRunStateReset(&ResetClassLevelRunState);
  // The hook is a static member, so it can be set before any AdmobManager object exists and is not
  // tied to one scene's instance.
  AdmobManager::showBalance = &ShowRewardedBalance;
  RegisterRunNeeds();
  // Must stay a reference to the global registry. The string in each call below is the name scene
  // data uses, so renaming a class is harmless to scenes while changing its string is not.
  auto& r = engine::KindRegistry::Global();
  // One line per behaviour kind; its fields and methods are described in its own files.
  r.Register<TimeManager>("TimeManager");
  r.Register<DummySceneReloader>("DummySceneReloader");
  r.Register<DialogManager>("DialogManager");
  r.Register<CharacterController>("CharacterController");
  r.Register<PlayerInput>("PlayerInput");
  r.Register<CameraFollow>("CameraFollow");
  r.Register<EnemyTarget>("EnemyTarget");
  r.Register<MapManager>("MapManager");
  r.Register<FloorChunk>("FloorChunk");
  r.Register<ObjectPoolManager>("ObjectPoolManager");
  r.Register<ShopManager>("ShopManager");
  r.Register<LegacyManager>("LegacyManager");
  r.Register<UpgradeRow>("UpgradeRow");
  r.Register<DatabaseManager>("DatabaseManager");
  r.Register<SaveNotice>("SaveNotice");
  r.Register<Dialog_Shop>("Dialog_Shop");
  r.Register<DragSnapper>("DragSnapper");
  r.Register<DamageText>("DamageText");
  r.Register<MusicManager>("MusicManager");
  r.Register<AdmobManager>("AdmobManager");
  // C++ keeps names with a leading underscore and a capital for itself; scene data uses the
  // game's own name for the sound pool.
  r.Register<PooledSoundManager>("_SoundManager");
  r.Register<EffectManager>("EffectManager");
  // For example, a scene entry with "kind": "PixelExplosionOnDestroy" is matched by this string,
  // and the "QuadTemplate" in its "fields" is then set on that behaviour.
  r.Register<PixelExplosionOnDestroy>("PixelExplosionOnDestroy");
  r.Register<PixelDebris>("PixelDebris");
  r.Register<SpawnOnDestroy>("SpawnOnDestroy");
  r.Register<DestroyAfter>("DestroyAfter");
  r.Register<Rotate>("Rotate");
  r.Register<ArrowWiggle>("ArrowWiggle");
  r.Register<SortingLayerInMeshRenderer>("SortingLayerInMeshRenderer");
  r.Register<AnimatedUVs>("AnimatedUVs");
  r.Register<Health>("Health");
  r.Register<DamageOnCollision>("DamageOnCollision");
  r.Register<SpriteFlasher>("SpriteFlasher");
  r.Register<Player>("Player");
  r.Register<Targettable>("Targettable");
  r.Register<EnemyAI>("EnemyAI");
  r.Register<EnemySpawnManager>("EnemySpawnManager");
  r.Register<Box>("Box");
  r.Register<PlayerWeapons>("PlayerWeapons");
  r.Register<UI_Weapon>("UI_Weapon");
  r.Register<LevelManager>("LevelManager");
  r.Register<Gem>("Gem");
  r.Register<Dialog_TreasureChest>("Dialog_TreasureChest");
  r.Register<PlayerMetaData>("PlayerMetaData");
  r.Register<Dialog_Result>("Dialog_Result");
  r.Register<Dialog_Legacy>("Dialog_Legacy");
  r.Register<Dialog_Pause>("Dialog_Pause");
  r.Register<UI_Health>("UI_Health");
  r.Register<UI_EnemyKillCount>("UI_EnemyKillCount");
  r.Register<Weapon>("Weapon");
  r.Register<WeaponProjectile>("WeaponProjectile");
  r.Register<CBezier>("CBezier");
  r.Register<CLaserRenderer>("CLaserRenderer");
  r.Register<AsYouWish>("AsYouWish");
  r.Register<CLaserController>("CLaserController");
  r.Register<TreasureChest>("TreasureChest");
  r.Register<TreasureSpawnManager>("TreasureSpawnManager");
  r.Register<RelicManager>("RelicManager");
  r.Register<BoxManager>("BoxManager");
  r.Register<TreasureArrow>("TreasureArrow");
  r.Register<Relic>("Relic");
  r.Register<Dialog_Relic>("Dialog_Relic");
  r.Register<UI_Relic>("UI_Relic");
  // This class has no header of its own name among the includes; its declaration arrives through
  // another of them, so an include that looks unneeded may still be holding up this line.
  r.Register<UI_RelicImage>("UI_RelicImage");
}

}  // namespace game
