#include "game/combat/Health.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/audio/PooledSoundManager.h"
#include "game/audio/SoundManager.h"
#include "game/combat/SpriteFlasher.h"
#include "game/core/DeathEvents.h"
#include "game/core/RunModifiers.h"
#include "game/core/Tags.h"
#include "game/core/TimeManager.h"

namespace game {

namespace {
constexpr float kDeathSoundVolume = 0.5f;
// Push distances handed to BlinkAwayFromTarget.
constexpr float kStrongPush = 0.5f, kLightPush = 0.15f;
constexpr float kExecuteFraction = 0.05f;
constexpr float kExplodeRadius = 1;
}  // namespace

void Health::Describe(engine::KindBuilder<Health>& kind) {
  kind.Field("maxHp", &Health::maxHp)
      .Range(0.01, 1000000)
      .Field("DeathSounds", &Health::DeathSounds)
      .Field("HurtSounds", &Health::HurtSounds)
      .Field("bossBuffcooldown", &Health::bossBuffcooldown)
      .Range(1, 3600);
}

void Health::OnEnabled() {
  currentHp = maxHp;
  spriteFlasher = GetBehaviour<SpriteFlasher>();
  isDead = false;
  isBoss_ = Object().CompareTag(tags::kBoss);
}

void Health::OnFrame() {
  if (!isBoss_ || TimeManager::IsPaused()) return;
  BossBuff();
}

void Health::BossBuff() {
  if (!Object().ActiveInHierarchy() || !Object().CompareTag(tags::kBoss)) return;
  if (growBoss) growBoss(*this);
}

void Health::ChangeHp(float v, DamageList* damageList) {
  if (v < 0 && invincible) return;
  currentHp = std::clamp(currentHp + v, 0.0f, maxHp);
  if (v < 0) {
    if (SpriteFlasher* flasher = spriteFlasher.Get()) flasher->DoFlash();
    Knockback();
    DefaultKnockBack();
    InstanceDeath(damageList);
    Execute(damageList);
    SoundManager::Play(HurtSounds);
  }
  if (currentHp <= 0) {
    if (!isDead) {
      LeaveDamageList(damageList);
      isDead = true;
      Die();
    }
    HideHealthBarIfHeroDead();
  }
}

void Health::LeaveDamageList(DamageList* damageList) {
  if (damageList)
    std::erase_if(*damageList, [&](const engine::Ref<Health>& h) { return h == this; });
}

void Health::HideHealthBarIfHeroDead() {
  if (hideHeroBarAtZero) hideHeroBarAtZero();
}

void Health::PushAwayFromHero(float dist) {
  if (pushAwayFromHero) pushAwayFromHero(*this, dist);
}

void Health::Knockback() {
  if (RunModifiers::Current().isKnockback && !isKnockbacked && Object().CompareTag(tags::kEnemy)) {
    PushAwayFromHero(kStrongPush);
    isKnockbacked = true;
  }
}

void Health::DefaultKnockBack() {
  if (!isDefaultKnockbacked && !isKnockbacked && Object().CompareTag(tags::kEnemy)) {
    PushAwayFromHero(kLightPush);
    isDefaultKnockbacked = true;
  }
}

void Health::InstanceDeath(DamageList* damageList) {
  if (!RunModifiers::Current().isInstanceDeath || !Object().CompareTag(tags::kEnemy)) return;
  if (engine::GlobalRandom().Range(0, 100) != 0 || isDead) return;
  LeaveDamageList(damageList);
  Die();
  isDead = true;
}

void Health::Execute(DamageList* damageList) {
  if (!RunModifiers::Current().isExecuted || !Object().CompareTag(tags::kEnemy)) return;
  if (currentHp > kExecuteFraction * maxHp) return;
  if (!isDead) {
    LeaveDamageList(damageList);
    Die();
    isDead = true;
  }
  HideHealthBarIfHeroDead();
}

void Health::HealAThird() {
  ChangeHp(maxHp / 3);
  engine::log::Info("30% Heal : {}", currentHp);
}

void Health::Die() {
  engine::SceneObject& self = Object();
  const engine::Vec3 at = self.Position();
  engine::Scene& scene = *self.GetScene();
  Death death{self, self.Tag(), {at.x, at.y}, maxHp};
  AnnounceDeath(death);
  if (death.foe && self.CompareTag(tags::kBoss)) timeBossBuff = 0;
  if (self.CompareTag(tags::kEnemy) || self.CompareTag(tags::kPlayer))
    PooledSoundManager::Instance().Play(DeathSounds, kDeathSoundVolume);
  if (!self.CompareTag(tags::kEnemy)) scene.Destroy(self);
}

void Health::Explode(engine::Vec2 pos, float m) {
  if (!RunModifiers::Current().isExplode || !Object().CompareTag(tags::kEnemy)) return;
  if (engine::GlobalRandom().Range(0, 100) >= kBlastChancePercent) return;
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
  if (!physics) return;
  // The query list is shared by every blast. A neighbour this blast kills dies through Die and
  // may blast in turn, inside this loop, refilling the list; so each blast first copies what it
  // found into handles of its own (cheap enough: blasts need the explosion item and come only at
  // the blast chance).
  static std::vector<engine::Collider*> found;
  found.clear();
  physics->OverlapCircle(pos, kExplodeRadius, found);
  std::vector<engine::Ref<engine::Collider>> hits(found.begin(), found.end());
  for (engine::Ref<engine::Collider>& hit : hits) {
    engine::Collider* collider = hit.Get();
    // A foe that a chained blast killed meanwhile is back in its pool, not destroyed: its handle
    // holds and it is hurt again, without dying twice. Only a destroyed collider ends the walk,
    // and nothing is destroyed before the end of the frame.
    if (!collider) break;
    engine::SceneObject& other = collider->Object();
    if (!other.CompareTag(tags::kEnemy)) continue;
    engine::SceneObject* parent = other.Parent();
    Health* h = parent ? parent->GetBehaviour<Health>() : nullptr;
    if (!h) continue;
    if (h->currentHp <= kBlastFraction * m) isExplodeDead = true;
    h->ChangeHp(-kBlastFraction * m, nullptr);
  }
}

}  // namespace game
