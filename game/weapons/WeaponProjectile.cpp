#include "game/weapons/WeaponProjectile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Time.h"
#include "engine/physics/Contact.h"
#include "game/combat/Health.h"
#include "game/core/Tags.h"
#include "game/core/TimeManager.h"
#include "game/effects/DamageText.h"
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/Targettable.h"
#include "game/pools/ObjectPoolManager.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponKinds.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr float kRadiansToDegrees = 57.29578f;
// Beyond this squared distance from the hero a projectile is out of play (about 6.3 units).
constexpr float kFarFromHeroSqr = 40;
constexpr float kSelfDestructReach = 0.4f;
// Below this squared speed the homing turn has all but stopped the projectile.
constexpr float kTurnedSqrSpeed = 0.1f;
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();
constexpr float kMagnetDelay = 1, kMagnetReach = 3, kMagnetPeriod = 0.5f, kMagnetRestart = 0.3f;
constexpr float kLeechShare = 0.05f;

// The shot stats are a base of the kind: their members read as the kind's own.
template <class F>
constexpr F WeaponProjectile::*Own(F ShotStats::*member) {
  return member;
}

}  // namespace

void WeaponProjectile::Describe(engine::KindBuilder<WeaponProjectile>& kind) {
  kind.Field("Look", &WeaponProjectile::Look)
      .Field("Velocity", &WeaponProjectile::Velocity)
      .Field("Damage", Own(&ShotStats::Damage))
      .Field("NumHits", Own(&ShotStats::NumHits))
      .Field("FacesVelocity", Own(&ShotStats::FacesVelocity))
      .Field("ProjectileSpeed", Own(&ShotStats::ProjectileSpeed))
      .Field("CriticalChance", Own(&ShotStats::CriticalChance))
      .Field("CriticalDamage", Own(&ShotStats::CriticalDamage))
      .Field("LifeSpan", Own(&ShotStats::LifeSpan))
      .Field("bounceCount", Own(&ShotStats::bounceCount))
      .Field("isReflect", Own(&ShotStats::isReflect))
      .Field("isMagnet", Own(&ShotStats::isMagnet))
      .Field("isLeech", Own(&ShotStats::isLeech))
      .Field("isCrescendo", Own(&ShotStats::isCrescendo))
      .Field("isScaleUp", Own(&ShotStats::isScaleUp))
      .Field("ReturnToPlayerTime", Own(&ShotStats::ReturnToPlayerTime))
      .Field("ReturnToPlayerDamping", Own(&ShotStats::ReturnToPlayerDamping))
      .Field("ReturnToPlayerAngle", Own(&ShotStats::ReturnToPlayerAngle))
      .Field("ReturnToPlayerSelfDestruct", Own(&ShotStats::ReturnToPlayerSelfDestruct));
}

// ---------------------------------------------------------------- launch

Vec2 WeaponProjectile::BodyVelocity() const {
  const engine::Rigidbody* body = rigidbody2D.Get();
  return body ? body->Velocity() : Vec2{};
}

void WeaponProjectile::SetBodyVelocity(Vec2 velocity) {
  if (engine::Rigidbody* body = rigidbody2D.Get()) body->SetVelocity(velocity);
}

void WeaponProjectile::ApplyLaunchVelocity() {
  rigidbody2D = GetBehaviour<engine::Rigidbody>();
  SetBodyVelocity(Velocity);
  if (FacesVelocity && Velocity.SqrMagnitude() > 0) {
    const float degrees = std::atan2(Velocity.y, Velocity.x) * kRadiansToDegrees;
    if (engine::Rigidbody* body = rigidbody2D.Get())
      body->SetRotation(degrees);
    else
      Object().SetRotation(degrees);
  }
}

void WeaponProjectile::OnEnabled() {
  // Each launch lives its whole LifeSpan: a projectile back in its pool early (its last hit, or
  // home at the hero) would otherwise come out again with the time it had flown, and die, home
  // or self-destruct at once. Its growth starts afresh for the same reason: a spent growth (a
  // scale-up at full size, a crescendo past its turn) would leave every later launch ungrown.
  // It grows from the size this launch gave it: the size of its first launch would throw away
  // every size step the weapon took since (a grown Helix began smaller than an ungrown one).
  ElapsedTime = 0;
  progress = 0;
  isSizeUp = true;
  hasDirectionChanged = false;
  originScale = Object().LocalScale();
  ApplyLaunchVelocity();
}

void WeaponProjectile::OnStart() {
  ApplyLaunchVelocity();
  cam = engine::Camera::Main();
  originScale = Object().LocalScale();
}

// ---------------------------------------------------------------- flight

void WeaponProjectile::OnFrame() {
  // The hero service is never missing in play (a lookup makes a stand-in after the hero's
  // death), so there is no "no hero" case to recycle for.
  const Vec2 hero = EnemyTarget::Instance().Object().Position().xy();
  if (TimeManager::IsPaused()) return;
  const float dt = engine::Time::DeltaTime();
  ElapsedTime += dt;
  ElapsedMagnetTime += dt;
  ElapsedOnstayTime += dt;
  Fly(hero, dt);
  Reflect();
  Magnet();
  DamageStay();
  // Only a pooled projectile goes back: the laser beam, which belongs to no pool and stays at
  // the world origin, would otherwise write the line every frame the hero is away from it.
  if ((hero - Object().Position().xy()).SqrMagnitude() > kFarFromHeroSqr && Recycle())
    engine::log::Write(engine::LogLevel::Info, "Far Enqueue Weapon");
}

void WeaponProjectile::Fly(Vec2 hero, float dt) {
  if (ElapsedTime > LifeSpan) {
    Recycle();
    ElapsedTime = 0;
  }
  if (!(ReturnToPlayerTime > 0)) return;
  Crescendo();
  ScaleUp();
  if (!(ElapsedTime > ReturnToPlayerTime)) return;

  const Vec2 v = engine::Rotated(hero - Object().Position().xy(), ReturnToPlayerAngle);
  const float length = v.Magnitude();
  if (ReturnToPlayerSelfDestruct && length <= kSelfDestructReach) Recycle();
  const Vec2 dir = length > 0.00001f ? v / length : Vec2{};
  const Vec2 goal = dir * Velocity.Magnitude();
  SetBodyVelocity(engine::SmoothDamp(BodyVelocity(), goal, dampedVelocity, ReturnToPlayerDamping,
                                     kNoSpeedLimit, dt));
  // A look one step ahead on the same spring: has the turn all but stopped it?
  const Vec2 ahead = engine::SmoothDamp(BodyVelocity(), goal, dampedVelocity, ReturnToPlayerDamping,
                                        kNoSpeedLimit, dt);
  if (ahead.SqrMagnitude() < kTurnedSqrSpeed && !hasDirectionChanged) {
    hasDirectionChanged = true;
    if (isCrescendo && isSizeUp) isSizeUp = false;
  }
}

Vec2 WeaponProjectile::ScaleChange(Vec2 from, Vec2 to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return from + (to - from) * t;
}

void WeaponProjectile::Grow() {
  const Vec2 origin = originScale.xy();
  const Vec2 s = ScaleChange(origin, origin * MaxSize, progress);
  Object().SetLocalScale({s.x, s.y, 0});
  // The hit area grows with the look, keeping what it already touches.
  if (engine::Collider* collider = GetBehaviour<engine::Collider>()) collider->Resize();
}

void WeaponProjectile::Crescendo() {
  if (!isCrescendo) return;
  const float dt = engine::Time::DeltaTime();
  if (isSizeUp) {
    progress += dt / ReturnToPlayerTime * 0.5f;
    if (!(progress < 1)) return;
  } else {
    progress += dt / ReturnToPlayerTime / -1.8f;
    if (!(progress > 0)) return;
  }
  Grow();
}

void WeaponProjectile::ScaleUp() {
  if (!isScaleUp) return;
  progress += engine::Time::DeltaTime() / ReturnToPlayerTime * 0.5f;
  if (!(progress < 1)) return;
  Grow();
}

void WeaponProjectile::Reflect() {
  if (!isReflect) return;
  const engine::Camera* camera = cam.Get();
  if (!camera) return;
  const engine::Vec3 p = camera->WorldToViewportPoint(Object().Position());
  if (p.x <= 0) {
    Velocity.x = std::fabs(Velocity.x);
    SetBodyVelocity(Velocity);
  }
  if (p.x >= 1) {
    Velocity.x = -std::fabs(Velocity.x);
    SetBodyVelocity(Velocity);
  }
  if (p.y <= 0) {
    Velocity.y = std::fabs(Velocity.y);
    SetBodyVelocity(Velocity);
  }
  if (p.y >= 1) {
    Velocity.y = -std::fabs(Velocity.y);
    SetBodyVelocity(Velocity);
  }
}

void WeaponProjectile::Magnet() {
  // A projectile that lives a second or less (the Sword's blades) would be gone before the
  // first pull: it waits half its life instead.
  if (!isMagnet || ElapsedTime < std::min(kMagnetDelay, LifeSpan / 2)) return;
  const float dt = engine::Time::DeltaTime();
  // Between pulls only the progress runs (while any target exists): the nearest one is looked
  // for only when a pull may come.
  if (ElapsedMagnetTime < kMagnetPeriod) {
    const auto& all = Targettable::AllTargets();
    if (std::any_of(all.begin(), all.end(), [](const auto& t) { return t.Get() != nullptr; }))
      progress += dt / 100;
    return;
  }
  SceneObject* target = GetNearestTargetMagnet();
  if (!target) return;
  progress += dt / 100;
  const Vec2 p = Object().Position().xy();
  if (!(Vec2::Distance(p, target->Position().xy()) < kMagnetReach)) return;
  SceneObject* nearestHero = Weapon::Instance().GetNearestTarget();
  if (!nearestHero) return;
  const Vec2 to = p + (nearestHero->Position().xy() - p) * std::min(std::max(dt, 0.0f), 1.0f);
  target->SetPosition({to.x, to.y, 0});
  ElapsedMagnetTime = kMagnetRestart;
}

void WeaponProjectile::DamageStay() {
  if (enemiesInRange.empty() || !(ElapsedOnstayTime > StayCooldown)) return;
  // A foe killed here leaves the list at once, so the next one moves into its place and waits
  // for the next tick.
  for (size_t i = 0; i < enemiesInRange.size(); ++i) {
    Health* health = enemiesInRange[i].Get();
    if (!health) break;
    DoDamage(*health, true);
    ElapsedOnstayTime = 0;
  }
}

// ---------------------------------------------------------------- contacts

void WeaponProjectile::OnTriggerBegin(const engine::Contact& contact) {
  NumHits -= 1;
  SceneObject* other = contact.otherObject.Get();
  Health* health = other ? other->GetBehaviourInParent<Health>() : nullptr;
  // The foe joins the list before a last hit can recycle the puddle: the recycle empties the
  // list, and a foe added after it would be burnt from wherever the puddle lands next.
  if (health && Object().CompareTag(tags::kBezier) && health->Object().CompareTag(tags::kEnemy) &&
      std::find(enemiesInRange.begin(), enemiesInRange.end(), health) == enemiesInRange.end())
    enemiesInRange.push_back(health);
  if (NumHits <= 0) Recycle();  // this contact still counts in full
  if (!health) return;
  DoDamage(*health, false);
  // The foe's collider sits on a child; its registry entry is on the body's object.
  SceneObject* center = contact.otherBodyObject.Get();
  Ricochet(center ? *center : *other);
  Leech();
}

void WeaponProjectile::OnTriggerEnd(const engine::Contact& contact) {
  SceneObject* other = contact.otherObject.Get();
  if (Health* health = other ? other->GetBehaviourInParent<Health>() : nullptr)
    RemoveFromRange(*health);
}

void WeaponProjectile::DoDamage(Health& health, bool isDotDamage) {
  if (!health.Object().ActiveInHierarchy()) return;
  const float base = RoundHalfToEven(Damage);
  ObjectPoolManager& pool = ObjectPoolManager::Instance();
  SceneObject* number = pool.DequeueObject(pool.damageTxtQueue);
  DamageText* text = number ? number->GetBehaviour<DamageText>() : nullptr;
  if (text) {
    text->alpha.a = 1;
    number->SetPosition(health.Object().Position());
  }
  const int roll = engine::GlobalRandom().Range(0, 100);
  const bool critical = CriticalChance > static_cast<float>(roll);
  const float value = critical ? RoundHalfToEven(base * (CriticalDamage * 0.01f + 1)) : base;
  if (text) text->DisplayDamage(value, critical);
  if (Weapon* weapon = owner.Get()) weapon->damageDealt += value;
  health.ChangeHp(-value, isDotDamage ? &enemiesInRange : nullptr);
}

float WeaponProjectile::RoundHalfToEven(float value) {
  // The default rounding mode rounds halves to the even neighbour.
  return std::nearbyint(value);
}

void WeaponProjectile::Ricochet(SceneObject& center) {
  // A projectile without speed (a puddle) cannot fly on to the next foe: it keeps its bounces.
  if (bounceCount == 0 || !(ProjectileSpeed > 0)) return;
  const auto& all = Targettable::AllTargets();
  const Targettable* hit = center.GetBehaviour<Targettable>();
  const bool hitListed = hit && Targettable::Contains(*hit);
  if (all.size() - (hitListed ? 1 : 0) < 2) return;
  if (bounceCount <= 0) return;
  // A bounce turns the projectile toward the next foe and keeps its damage. Cutting the damage
  // at each bounce made the evolution a loss: a piercing projectile meets foes anyway, so the
  // bounce added no hit and only shrank every hit after it (a level-20 Boomerang dealt a
  // quarter less than at level 19, a level-10 Helix a fifth less than at level 9).
  bounceCount -= 1;

  // The registry without the foe just hit, scanned in place: no copy per contact.
  SceneObject* next =
      Targettable::Nearest(center.Position().xy(), all, [hit](const engine::Ref<Targettable>& t) {
        Targettable* target = t.Get();
        return target == hit ? nullptr : target;
      });
  if (!next) return;
  const Vec2 toNext = next->Position().xy() - Object().Position().xy();
  SetBodyVelocity(toNext.Normalized() * ProjectileSpeed);
}

SceneObject* WeaponProjectile::GetNearestTargetMagnet() const {
  return Targettable::Nearest(Object().Position().xy(), Targettable::AllTargets(),
                              [](const engine::Ref<Targettable>& t) { return t.Get(); });
}

void WeaponProjectile::Leech() {
  if (!isLeech) return;
  // After the hero's death its stand-in has no health: nothing to heal.
  if (Health* hero = EnemyTarget::HeroHealth()) hero->ChangeHp(kLeechShare * Damage, nullptr);
}

// ---------------------------------------------------------------- recycling

bool WeaponProjectile::Recycle() {
  if (!kind || !kind->queue) return false;
  ObjectPoolManager& pools = ObjectPoolManager::Instance();
  pools.EnqueueObject(Object(), pools.*kind->queue);
  return true;
}

}  // namespace game
