#include "game/RegisterKinds.h"

#include "engine/EngineKinds.h"
#include "engine/scene/Registry.h"
#include "game/audio/MusicManager.h"
#include "game/audio/PooledSoundManager.h"
#include "game/core/DialogManager.h"
#include "game/core/DummySceneReloader.h"
#include "game/core/TimeManager.h"
#include "game/effects/DamageText.h"
#include "game/effects/EffectManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/meta/ShopManager.h"
#include "game/player/CameraFollow.h"
#include "game/player/CharacterController.h"
#include "game/player/PlayerInput.h"
#include "game/pools/ObjectPoolManager.h"
#include "game/world/FloorChunk.h"
#include "game/world/MapManager.h"

namespace game {

void RegisterKinds() {
  engine::RegisterEngineKinds();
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
  r.Register<DamageText>("DamageText");
  r.Register<MusicManager>("MusicManager");
  // C++ keeps names with a leading underscore and a capital for itself; scene data uses the
  // game's own name for the sound pool.
  r.Register<PooledSoundManager>("_SoundManager");
  r.Register<EffectManager>("EffectManager");
}

}  // namespace game
