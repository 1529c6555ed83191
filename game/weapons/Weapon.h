#pragma once
// Weapon: one weapon record of the hero, a firing weapon or a passive item. Every record is in
// the main scene from the start, owned or not; owning one means being in PlayerWeapons' list,
// which calls Fire each frame. The record created last also answers as the Weapon service. The
// run-wide switches the passive items turn on are the run's (RunModifiers); a record's scene data
// may switch them on from the start.
//
// Fire runs the cooldown and launches volleys of pooled projectiles, their shot stats the
// weapon's with the run bonuses (LaunchStats, one assignment); a NEAREST weapon with no target
// waits a full cooldown again. Level tables (LevelUp, PassiveLevelUp) live in WeaponLevels.cpp.
//
// Index: fields (scene data, then working state) · targeting · firing · level tables · lookups.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/core/RunModifiers.h"
#include "game/core/Singleton.h"
#include "game/weapons/ShotStats.h"

namespace game {

class Health;
class WeaponProjectile;

// Its ShotStats are its own projectiles' stats before the run's bonuses.
class Weapon : public Singleton<Weapon>, public ShotStats {
 public:
  enum class TARGETTING : int32_t {
    NEAREST = 0,            // from the hero toward the target nearest the hero
    PLAYER_CENTER = 1,      // rides along as the hero's child, no velocity
    RANDOM_SPOT = 2,        // from the hero toward a random spot of the scatter ring
    RANDOM_SPOT_SPAWN = 3,  // placed on the scatter ring, no velocity (the sword rhythm)
    LINEAR_THROW = 4,       // from the hero along its last movement direction
    LASER = 5,              // the hero's child, toward the nearest target
    PASSIVE = 6,            // never fires
  };

  static void Describe(engine::KindBuilder<Weapon>& kind);

  Weapon() : ShotStats{.bounceCount = 3} {}

  std::string Name;
  std::string KoreanName;
  float Scale = 1;
  float Cooldown = 2;
  int NumHitsSubtract = 0;
  float TimeSinceFired = 0;
  int NumProjectiles = 1;
  float MultiProjectileDelay = 0.1f;
  float MultiProjectileSpread = 0;
  bool isRicochet = false;
  bool isBigSword = false;
  bool isBerserk = false;
  RunSwitches runFromStart;  // scene data: the run's switches this record turns on
  int Level = 0;             // 0: not owned
  int LevelMax = 21;
  int PassiveLevelMax = 11;
  float ScatterRadius = 0;
  engine::Vec3 targetPos;
  int fireCount = 0;
  engine::Ref<engine::SceneObject> projectileSwordGo;
  float BerserkDamage = 0;
  float BerserkCriticalDamage = 0;
  const engine::Sprite* UI_Icon = nullptr;
  engine::Ref<engine::Text> Info;
  engine::Ref<engine::SceneObject> nearestTarget;
  engine::Vec2 targetSpot;
  std::vector<engine::Ref<engine::SceneObject>> ProjectileTemplates;
  std::vector<const engine::AudioClip*> FireSounds;
  TARGETTING targetting = TARGETTING::NEAREST;
  int count = 1;
  int tmpNumProjectiles = 0;
  bool isBerserkCritical = false;

  // ---- engine calls ----
  void OnCreated() override { RunModifiers::Current().TurnOn(runFromStart); }
  void OnStart() override;
  void OnFrame() override;  // refreshes targetPos and the laser controller's target

  // ---- firing ----
  void Fire();
  // A giant sword under `holder` (none: at the scene's top).
  void BigSword(engine::SceneObject* holder);
  // The target nearest the hero (none when there is none), scanned afresh.
  static engine::SceneObject* GetNearestTarget();
  // The same answer, scanned once for every caller while the frame, the hero's position and the
  // registry's members stay the same (between the physics steps nothing else moves the foes).
  static engine::SceneObject* NearestTargetNow();
  bool HasValidTarget() const;
  engine::Vec2 ScatterOffset() const;
  // The stats a projectile launches with before the run's bonuses: what it carries (`carried`)
  // with this record's flight and return-to-player written over it and the record's evolutions
  // switched on (bounceCount only for a ricochet).
  ShotStats LaunchStats(const ShotStats& carried) const;
  engine::SceneObject* DequeueSortbyName(const std::string& name);
  void Berserk();
  void BerserkCritical();
  void SetHelixImage(int catIndex);

  // ---- level tables (WeaponLevels.cpp) ----
  void LevelUp();
  void PassiveLevelUp(const std::string& name);
  // Before a passive item is owned its Info announces its first gain (an odd step); an item of no
  // known name keeps its scene text.
  void AnnounceFirstPassiveGain();
  void OddPassiveLevelUp(const std::string& name, Health* health);
  void EvenPassiveLevelUp(const std::string& name, Health* health);

  // ---- lookups ----
  // The first active record (find-all order) whose Name is `name`; none, with the log line
  // "Couldn't find weapon with name : <name>", when there is none.
  static Weapon* GetWeaponByName(const std::string& name);
  bool IsFiring() const { return targetting != TARGETTING::PASSIVE; }
  // Whether its kind turns extra projectiles into hits (Spinner and Blaze).
  bool ConvertsProjectilesToHits() const;
  // Writes the Info widget's text (when the record has one).
  void SetInfo(const std::string& text);
  const std::string& InfoText() const;

  // Total damage the record's projectiles dealt this run (the run report).
  double damageDealt = 0;

 private:
  engine::Routine FireRoutine();
};

}  // namespace game

namespace engine {
template <>
struct FieldCodec<game::Weapon::TARGETTING> {
  static bool Load(game::Weapon::TARGETTING& out, const nlohmann::json& j, FieldContext&,
                   std::string& error);
};
}  // namespace engine
