#pragma once
// WeaponProjectile: every projectile a weapon launches (the pooled ones of the seven firing
// weapons and the giant sword). It flies by its physics body with a trigger collider, counts
// down its lifetime and hits, deals damage through Health, and carries out what the weapon's
// evolutions switch on (ricochet, edge bounces, homing back, growth, pull, leech, repeated damage
// inside a "Bezier" projectile). Done, it goes back to the pool of its kind (Recycle), which the
// weapon that launches it writes; one recycled twice before its next launch is queued once (the
// pools guard that).
//
// Contract with the weapon: its kind, Velocity and the shot stats are written at every launch
// (ShotStats in one assignment); each activation restarts the flight clock and the growth and
// takes its launch scale as the growth's base. Everything else carries over between uses of a
// pooled projectile.
//
// A contact allocates nothing: the ricochet scans the target registry in place.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/weapons/ShotStats.h"

namespace game {

class Health;
class Targettable;
class Weapon;
struct WeaponKind;

class WeaponProjectile : public engine::Behaviour, public ShotStats {
 public:
  static void Describe(engine::KindBuilder<WeaponProjectile>& kind);

  engine::Ref<engine::Rigidbody> rigidbody2D;
  engine::Ref<engine::SpriteRenderer> Look;  // the picture a kind wearing the chosen cat changes
  engine::Vec2 Velocity;
  bool hasDirectionChanged = false;
  bool isSizeUp = true;
  float MaxSize = 1.65f;
  float progress = 0;
  float ElapsedTime = 0;
  float ElapsedMagnetTime = 0;
  float ElapsedOnstayTime = 0;
  float StayCooldown = 0.5f;
  engine::Vec2 dampedVelocity;
  engine::Vec3 originScale;
  std::vector<engine::Ref<Health>> enemiesInRange;
  engine::Ref<engine::Camera> cam;

  // The record that launched this projectile (damage totals of the run report); none for
  // projectiles made otherwise.
  engine::Ref<Weapon> owner;
  // The weapon kind whose pool it goes back to, written by the weapon that launches it; none for
  // a projectile no weapon launched (the laser beam), which stays where it is.
  const WeaponKind* kind = nullptr;

  void OnEnabled() override;
  // Back in its pool it forgets who stood in it: leaving the world ends its contacts without
  // telling it (it is inactive by then), and the next use must not burn foes from afar.
  void OnDisabled() override { enemiesInRange.clear(); }
  void OnStart() override;
  void OnFrame() override;
  void OnTriggerBegin(const engine::Contact& contact) override;
  void OnTriggerEnd(const engine::Contact& contact) override;

  // Back to the pool of its kind; one of no kind stays where it is. True when it has a pool.
  bool Recycle();
  void DoDamage(Health& health, bool isDotDamage);
  void Ricochet(engine::SceneObject& center);
  engine::SceneObject* GetNearestTargetMagnet() const;
  void Reflect();
  void Magnet();
  void Leech();
  void Crescendo();
  void ScaleUp();
  void DamageStay();
  static engine::Vec2 ScaleChange(engine::Vec2 from, engine::Vec2 to, float progress);
  // Converts to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
  static float RoundHalfToEven(float value);

  void RemoveFromRange(const Health& health) {
    std::erase_if(enemiesInRange, [&](const engine::Ref<Health>& h) { return h == &health; });
  }

 private:
  void ApplyLaunchVelocity();
  // Recycles when the lifetime is over, homes after ReturnToPlayerTime (the frame's steps 4, 5).
  void Fly(engine::Vec2 heroPosition, float dt);
  // The scale of `progress` between originScale and MaxSize times it.
  void Grow();
  engine::Vec2 BodyVelocity() const;
  void SetBodyVelocity(engine::Vec2 velocity);
};

}  // namespace game
