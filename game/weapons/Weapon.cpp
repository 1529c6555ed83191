/*
 * Fires a weapon record's projectiles and works out what each one carries. Fire runs the cooldown
 * and starts FireRoutine, which takes projectiles from the pool of the weapon's kind, merges the
 * record's stats with the run's bonuses, aims by targetting and activates each one last. BigSword
 * makes a single oversized clone from a template instead, sharing LaunchStats. State that lasts
 * between volleys sits in the record: the cooldown clock, fireCount, which PlayerWeapons resets
 * after a sword rest, and the berserk bonuses, refreshed before each launch.
 */
#include "game/weapons/Weapon.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/loop/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "game/audio/SoundManager.h"
#include "game/combat/Health.h"
#include "game/core/ChosenCat.h"
#include "game/core/TimeManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/Targettable.h"
#include "game/player/CharacterController.h"
#include "game/pools/ObjectPoolManager.h"
#include "game/weapons/WeaponKinds.h"
#include "game/weapons/WeaponProjectile.h"
#include "game/weapons/laser/CLaserController.h"

namespace game {
namespace {

constexpr float kBerserkHealthShare = 0.3f;  // at most this share of the maximum: berserk
// Added to 1 to form a damage factor, so 0.5 means one and a half times the damage; the critical
// bonus below is added as percent points.
constexpr float kBerserkDamage = 0.5f;
constexpr float kBerserkCriticalDamage = 50;
// Factors on the record's own Damage, NumHits, LifeSpan and Scale, not absolute values.
constexpr float kBigSwordDamage = 5, kBigSwordHits = 50, kBigSwordLife = 2, kBigSwordScale = 7;

engine::SceneObject& Hero() { return EnemyTarget::Instance().Object(); }

// Null when the object has no WeaponProjectile or that has no Look, so callers test the result.
engine::SpriteRenderer* LookOf(engine::SceneObject& projectile) {
  const WeaponProjectile* shot = projectile.GetBehaviour<WeaponProjectile>();
  return shot ? shot->Look.Get() : nullptr;
}

// The shot stats are a base of the kind: their members read as the kind's own.
template <class F>
constexpr F Weapon::*Own(F ShotStats::*member) {
  // A pointer to a base's member converts implicitly to one of the derived class; the return type
  // asks for that conversion.
  return member;
}

}  // namespace

// Each Range limits the Field just before it. The five run switches live inside runFromStart, so
// they are reached through two member pointers.
void Weapon::Describe(engine::KindBuilder<Weapon>& kind) {
  kind.Field("Name", &Weapon::Name)
      .Field("KoreanName", &Weapon::KoreanName)
      .Field("Damage", Own(&ShotStats::Damage))
      .Range(0, 100000)
      .Field("Scale", &Weapon::Scale)
      .Range(0, 100)
      .Field("NumHits", Own(&ShotStats::NumHits))
      .Range(0, 100000)
      .Field("Cooldown", &Weapon::Cooldown)
      .Range(0.01, 3600)
      .Field("LifeSpan", Own(&ShotStats::LifeSpan))
      .Range(0, 3600)
      .Field("ProjectileSpeed", Own(&ShotStats::ProjectileSpeed))
      .Range(0, 1000)
      .Field("NumProjectiles", &Weapon::NumProjectiles)
      .Range(0, 100)
      .Field("MultiProjectileDelay", &Weapon::MultiProjectileDelay)
      .Range(0, 60)
      .Field("MultiProjectileSpread", &Weapon::MultiProjectileSpread)
      .Range(0, 360)
      .Field("CriticalChance", Own(&ShotStats::CriticalChance))
      .Range(0, 100)
      .Field("CriticalDamage", Own(&ShotStats::CriticalDamage))
      .Range(0, 100000)
      .Field("isRicochet", &Weapon::isRicochet)
      .Field("isReflect", Own(&ShotStats::isReflect))
      .Field("isMagnet", Own(&ShotStats::isMagnet))
      .Field("isLeech", Own(&ShotStats::isLeech))
      .Field("isCrescendo", Own(&ShotStats::isCrescendo))
      .Field("isScaleUp", Own(&ShotStats::isScaleUp))
      .Field("isBigSword", &Weapon::isBigSword)
      .Field("isBerserk", &Weapon::isBerserk)
      .Field("isExecuted", &Weapon::runFromStart, &RunSwitches::isExecuted)
      .Field("isInstanceDeath", &Weapon::runFromStart, &RunSwitches::isInstanceDeath)
      .Field("isKnockback", &Weapon::runFromStart, &RunSwitches::isKnockback)
      .Field("isGemUpgrade", &Weapon::runFromStart, &RunSwitches::isGemUpgrade)
      .Field("isExplode", &Weapon::runFromStart, &RunSwitches::isExplode)
      .Field("bounceCount", Own(&ShotStats::bounceCount))
      .Range(0, 1000)
      .Field("PassiveLevelMax", &Weapon::PassiveLevelMax)
      .Range(0, 1000)
      .Field("FacesVelocity", Own(&ShotStats::FacesVelocity))
      .Field("ScatterRadius", &Weapon::ScatterRadius)
      .Range(0, 100)
      .Field("ReturnToPlayerTime", Own(&ShotStats::ReturnToPlayerTime))
      .Range(0, 3600)
      .Field("ReturnToPlayerDamping", Own(&ShotStats::ReturnToPlayerDamping))
      .Range(0.001, 60)
      .Field("ReturnToPlayerAngle", Own(&ShotStats::ReturnToPlayerAngle))
      .Range(-360, 360)
      .Field("ReturnToPlayerSelfDestruct", Own(&ShotStats::ReturnToPlayerSelfDestruct))
      .Field("UI_Icon", &Weapon::UI_Icon)
      .Field("Info", &Weapon::Info)
      .Field("ProjectileTemplates", &Weapon::ProjectileTemplates)
      .Field("FireSounds", &Weapon::FireSounds)
      .Field("targetting", &Weapon::targetting)
      .Field("isBerserkCritical", &Weapon::isBerserkCritical);
}

void Weapon::OnStart() {
  // GainWeapon adds 1 when the weapon joins the hero, so 0 means not yet owned.
  Level = 0;
  LevelMax = 21;
  if (!IsFiring()) AnnounceFirstPassiveGain();
  SetHelixImage(ChosenCat::Index());
}

void Weapon::OnFrame() {
  // Every record refreshes targetPos (the laser beam reads the service's) and hands the target
  // to the laser controller; the records share the frame's one scan of the registry.
  engine::SceneObject* t = NearestTargetNow();
  // Without a target, targetPos and the controller's target are left as they were.
  if (!t) return;
  targetPos = t->Position();
  CLaserController::Instance().enemies = t;
}

// ---------------------------------------------------------------- firing

void Weapon::Fire() {
  TimeSinceFired += engine::Time::DeltaTime();
  if (TimeSinceFired < Cooldown) return;
  // Cleared before the target checks, so a NEAREST weapon that finds nobody has spent its turn and
  // waits a full Cooldown before it looks again.
  TimeSinceFired = 0;
  if (targetting == TARGETTING::NEAREST && !HasValidTarget()) return;
  if (targetting == TARGETTING::PASSIVE) return;
  // Without a delay the whole volley leaves under this one sound; with a delay FireRoutine plays
  // one per projectile.
  if (NumProjectiles == 1 || MultiProjectileDelay == 0) SoundManager::Play(FireSounds);
  StartRoutine(FireRoutine());
  // Counts volleys, not projectiles; PlayerWeapons compares it with kSwordVolleys to start the
  // sword's rest.
  fireCount += 1;
}

engine::Routine Weapon::FireRoutine() {
  // For kinds that trade projectiles for hits: NumProjectiles 3 becomes 1 with NumHitsSubtract 2,
  // which adds 2 * 2 = 4 hits below. Both changes stay in the record, so later volleys skip this
  // block and still get the extra hits while NumProjectiles stays below 2.
  if (ConvertsProjectilesToHits() && NumProjectiles >= 2) {
    tmpNumProjectiles = NumProjectiles;
    count = NumProjectiles - 1;
    NumProjectiles = 1;
    NumHitsSubtract = count;
  }
  // The service lookup never gives none in play; the hero's substitute stands in after a death.
  for (int i = 0; i < NumProjectiles; ++i) {
    if (MultiProjectileDelay > 0) SoundManager::Play(FireSounds);
    engine::SceneObject* p = DequeueSortbyName(Name);
    if (!p) co_return;  // no pool for this name, or it ran dry
    // A Ref and not the bare pointer, because the projectile may be destroyed during the wait
    // below.
    engine::Ref<engine::SceneObject> prepared = p;
    WeaponProjectile* P = p->GetBehaviour<WeaponProjectile>();
    if (!P) {
      engine::log::ErrorOnce("projectile \"{}\" has no WeaponProjectile", p->Name());
      co_return;
    }
    // Refreshed for each projectile, so in a delayed volley the hero's health can change the bonus
    // from one shot to the next.
    Berserk();
    BerserkCritical();
    const RunModifiers& run = RunModifiers::Current();
    // Starts from what the pooled projectile carries; the lines below then replace the values that
    // take run bonuses.
    ShotStats shot = LaunchStats(P->Stats());
    // Damage 10 with BonusDamage 0.2 while berserk gives 1.5 * (10 * 1.2) = 18.
    shot.Damage = (BerserkDamage + 1) * (Damage * (run.BonusDamage + 1));
    shot.NumHits = NumHits + run.BonusNumHits + 2 * NumHitsSubtract;
    // This bonus is a plain factor, neutral at 1, while the other bonuses here are neutral at 0.
    shot.ProjectileSpeed = ProjectileSpeed * run.BonusProjectileSpeed;
    shot.CriticalChance = CriticalChance + run.BonusCriticalChance;
    shot.CriticalDamage = CriticalDamage + run.BonusCriticalDamage + BerserkCriticalDamage;
    P->Stats() = shot;
    P->owner = this;  // whose damage its hits count as
    p->SetLocalScale({Scale, Scale, Scale});

    engine::SceneObject& hero = Hero();
    const engine::Vec3 heroPos = hero.Position();
    // Placed before any parenting, so keepWorld holds it at the hero's position.
    p->SetPosition(heroPos);
    // The fallback aim: a mode that finds no target leaves it on the hero, which makes the
    // direction, and so the velocity, zero.
    engine::Vec3 aim = heroPos;
    projectileSwordGo = p;
    switch (targetting) {
      case TARGETTING::NEAREST:
        if (engine::SceneObject* t = GetNearestTarget()) aim = t->Position();
        break;
      case TARGETTING::PLAYER_CENTER:
        p->SetParent(&hero, /*keepWorld=*/true);
        break;
      case TARGETTING::RANDOM_SPOT: {
        const engine::Vec2 s = heroPos.xy() + ScatterOffset();
        aim = {s.x, s.y, 0};
        break;
      }
      case TARGETTING::RANDOM_SPOT_SPAWN: {
        const engine::Vec2 s = heroPos.xy() + ScatterOffset();
        // Spawn point and aim are the same spot, so the blade appears there with no velocity.
        p->SetPosition({s.x, s.y, 0});
        aim = {s.x, s.y, 0};
        break;
      }
      case TARGETTING::LINEAR_THROW: {
        auto* controller = hero.GetBehaviour<CharacterController>();
        if (!controller) co_return;  // the substitute target has no movement
        const engine::Vec2 d = controller->LastNonZeroDirection;
        // Only the direction matters; the distance is normalized away below.
        aim = heroPos + engine::Vec3{d.x, d.y, 0};
        break;
      }
      case TARGETTING::LASER: {
        engine::SceneObject* t = GetNearestTarget();
        // As the hero's child it moves along with the hero, whether or not there is a target.
        p->SetParent(&hero, /*keepWorld=*/true);
        if (t) aim = t->Position();
        break;
      }
      case TARGETTING::PASSIVE:
        break;
    }
    engine::Vec2 d = aim.xy() - p->Position().xy();
    const float length = d.Magnitude();
    // An offset of (3, 4) has length 5 and becomes (0.6, 0.8), or (6, 8) at speed 10. The
    // threshold avoids a division by zero when the aim is the projectile's own position.
    d = length > 0.00001f ? d * (1.0f / length) : engine::Vec2{};
    P->Velocity = d * ProjectileSpeed;
    // The first projectile flies straight and the rest fan out in pairs: with a spread of 15, i =
    // 1 to 4 turn by -15, +15, -30 and +30 degrees. The integer division (i + 1) / 2 gives the
    // pair's number.
    if (MultiProjectileSpread > 0 && i >= 1) {
      const float side = i % 2 == 1 ? -1.0f : 1.0f;
      P->Velocity = engine::Rotated(P->Velocity,
                                    side * MultiProjectileSpread * static_cast<float>((i + 1) / 2));
    }
    // The wait comes before activation, so the first projectile is delayed too: three with a delay
    // of 0.2 appear after about 0.2, 0.4 and 0.6 seconds. Aim and velocity were settled before the
    // wait and do not follow a target that moves meanwhile.
    if (NumProjectiles >= 2 && MultiProjectileDelay > 0) {
      co_await engine::WaitSeconds{MultiProjectileDelay};
      if (!prepared) co_return;
    }
    // Last, because activation hands the projectile its velocity; stats, place and parent have to
    // be in place by then.
    prepared->SetActive(true);
  }
}

// Called by PlayerWeapons at the end of a sword rest. With no templates, or an empty one drawn, no
// giant sword appears.
void Weapon::BigSword(engine::SceneObject* holder) {
  if (ProjectileTemplates.empty()) return;
  const int k = engine::GlobalRandom().Range(0, static_cast<int>(ProjectileTemplates.size()));
  engine::SceneObject* source = ProjectileTemplates[static_cast<size_t>(k)].Get();
  if (!source) return;
  engine::Scene& scene = *Object().GetScene();
  engine::SceneObject& hero = Hero();
  engine::SceneObject& sword = scene.Clone(*source, hero.Position(), holder);
  WeaponProjectile* P = sword.GetBehaviour<WeaponProjectile>();
  if (!P) return;
  // Its critical hits stay the sword template's; it never pulls foes in.
  ShotStats shot = LaunchStats(P->Stats());
  // The berserk bonus is not part of this: Damage 10 with no run bonus gives 50.
  shot.Damage = Damage * (RunModifiers::Current().BonusDamage + 1) * kBigSwordDamage;
  // NumHits 3 becomes 150; the run's extra hits are left out.
  shot.NumHits = static_cast<int>(static_cast<float>(NumHits) * kBigSwordHits);
  shot.LifeSpan = kBigSwordLife * LifeSpan;
  shot.isMagnet = false;
  P->Stats() = shot;
  P->owner = this;                  // whose damage its hits count as
  P->kind = WeaponKindNamed(Name);  // done, it joins the pool of the blades it is made like
  const float s = kBigSwordScale * Scale;
  sword.SetLocalScale({s, s, s});
  sword.SetPosition(hero.Position());
  engine::Vec2 d = hero.Position().xy() - sword.Position().xy();
  const float length = d.Magnitude();
  // Sword and hero share a position here, so the length is zero and the guard gives zero velocity
  // instead of dividing by it.
  P->Velocity = length > 0.00001f ? d * (ProjectileSpeed / length) : engine::Vec2{};
  // The clone is active from its creation: hand it its velocity as its activation does.
  P->OnEnabled();
}

// An offset from the hero, for the caller to add to a position. It falls on a ring: with
// ScatterRadius 4 the distance is between 2 and 4, so nothing lands close to the hero.
engine::Vec2 Weapon::ScatterOffset() const {
  const int degrees = engine::GlobalRandom().Range(0, 360);
  const float r = engine::GlobalRandom().Range(ScatterRadius / 2, ScatterRadius);
  const float a = static_cast<float>(degrees) * engine::kDegToRad;
  return engine::Vec2{std::cos(a), std::sin(a)} * r;
}

// Damage, NumHits, CriticalChance and CriticalDamage pass through from `carried`; the caller sets
// those it wants changed. That is how BigSword keeps its template's critical values.
ShotStats Weapon::LaunchStats(const ShotStats& carried) const {
  ShotStats shot = carried;
  shot.FacesVelocity = FacesVelocity;
  shot.ProjectileSpeed = ProjectileSpeed;
  shot.LifeSpan = LifeSpan;
  shot.ReturnToPlayerTime = ReturnToPlayerTime;
  shot.ReturnToPlayerDamping = ReturnToPlayerDamping;
  shot.ReturnToPlayerAngle = ReturnToPlayerAngle;
  shot.ReturnToPlayerSelfDestruct = ReturnToPlayerSelfDestruct;
  // Refilled at each launch, as a pooled projectile may have used up its ricochets; without
  // isRicochet the carried count stays.
  if (isRicochet) shot.bounceCount = bounceCount;
  shot.isReflect = carried.isReflect || isReflect;
  shot.isMagnet = carried.isMagnet || isMagnet;
  shot.isLeech = carried.isLeech || isLeech;
  shot.isCrescendo = carried.isCrescendo || isCrescendo;
  shot.isScaleUp = carried.isScaleUp || isScaleUp;
  return shot;
}

engine::SceneObject* Weapon::DequeueSortbyName(const std::string& name) {
  const WeaponKind* kind = WeaponKindNamed(name);
  // A null result ends the caller's volley, so a name without a firing kind launches nothing.
  if (!kind || !kind->Fires()) return nullptr;
  ObjectPoolManager& pools = ObjectPoolManager::Instance();
  // The kind holds a pointer to a member of ObjectPoolManager, and .* picks that weapon's queue
  // with it.
  engine::SceneObject* p = pools.DequeueWeapon(pools.*kind->queue);
  // Its way back to this pool, whatever it is called by the time it is done.
  if (WeaponProjectile* shot = p ? p->GetBehaviour<WeaponProjectile>() : nullptr) shot->kind = kind;
  // Dressed at every dequeue, so a pooled projectile shows the current cat. Without a picture,
  // both the projectile and UI_Icon keep what they have.
  if (p && kind->wearsChosenCat) {
    const engine::Sprite* cat = ChosenCat::Picture();
    if (engine::SpriteRenderer* look = LookOf(*p); look && cat) look->SetSprite(cat);
    if (cat) UI_Icon = cat;
  }
  return p;
}

void Weapon::Berserk() {
  if (!isBerserk) return;
  Health* health = EnemyTarget::HeroHealth();
  if (!health) return;
  // Set both ways, so the bonus ends once the hero heals: with a maximum of 100, health 30 gives
  // 0.5 and 31 gives 0. When no Health is found, the return above keeps the last value.
  BerserkDamage = health->currentHp <= kBerserkHealthShare * health->maxHp ? kBerserkDamage : 0;
}

void Weapon::BerserkCritical() {
  if (!isBerserkCritical) return;
  Health* health = EnemyTarget::HeroHealth();
  if (!health) return;
  // Same threshold as Berserk but under its own switch, so a weapon can have either bonus or both.
  BerserkCriticalDamage =
      health->currentHp <= kBerserkHealthShare * health->maxHp ? kBerserkCriticalDamage : 0;
}

// A name without a kind converts nothing.
bool Weapon::ConvertsProjectilesToHits() const {
  const WeaponKind* kind = WeaponKindNamed(Name);
  return kind && kind->extraProjectilesBecomeHits;
}

void Weapon::SetHelixImage(int catIndex) {
  const WeaponKind* kind = WeaponKindNamed(Name);
  // The empty test has to come before the look at element 0. Only the first template is dressed.
  if (!kind || !kind->wearsChosenCat || ProjectileTemplates.empty() || !ProjectileTemplates[0])
    return;
  const engine::Sprite* const* slot = ChosenCat::PictureAt(catIndex);
  // An index without a picture slot leaves the template and the icon unchanged.
  if (!slot) return;
  const engine::Sprite* cat = *slot;
  if (engine::SpriteRenderer* look = LookOf(*ProjectileTemplates[0])) look->SetSprite(cat);
  UI_Icon = cat;
}

}  // namespace game

namespace engine {

// Reads the mode from its exact, case-sensitive name. On failure `out` is untouched and `error`
// lists the accepted names.
bool FieldCodec<game::Weapon::TARGETTING>::Load(game::Weapon::TARGETTING& out,
                                                const nlohmann::json& j, FieldContext&,
                                                std::string& error) {
  using T = game::Weapon::TARGETTING;
  // A new mode needs an entry here, a mention in the error text below and a case in FireRoutine's
  // switch.
  static constexpr std::pair<const char*, T> kNames[] = {
      {"NEAREST", T::NEAREST},
      {"PLAYER_CENTER", T::PLAYER_CENTER},
      {"RANDOM_SPOT", T::RANDOM_SPOT},
      {"RANDOM_SPOT_SPAWN", T::RANDOM_SPOT_SPAWN},
      {"LINEAR_THROW", T::LINEAR_THROW},
      {"LASER", T::LASER},
      {"PASSIVE", T::PASSIVE}};
  // Anything but a string, such as a number, goes straight to the error.
  if (j.is_string()) {
    for (auto [name, value] : kNames)
      if (j.get<std::string>() == name) {
        out = value;
        return true;
      }
  }
  error =
      "expected one of NEAREST, PLAYER_CENTER, RANDOM_SPOT, RANDOM_SPOT_SPAWN, LINEAR_THROW, "
      "LASER, PASSIVE";
  return false;
}

}  // namespace engine
