#include "game/combat/Health.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/audio/PooledSoundManager.h"
#include "game/audio/SoundManager.h"
#include "game/combat/SpriteFlasher.h"
#include "game/core/RunModifiers.h"
#include "game/core/Tags.h"
#include "game/core/TimeManager.h"
#include "game/effects/EffectManager.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/hud/UI_Health.h"
#include "game/items/BoxManager.h"
#include "game/levels/LevelManager.h"
#include "game/meta/PlayerMetaData.h"
#include "game/player/CharacterController.h"
#include "game/player/Player.h"
#include "game/pools/ObjectPoolManager.h"
#include "game/relics/RelicManager.h"
#include "game/treasure/TreasureChest.h"
#include "game/treasure/TreasureSpawnManager.h"
#include "game/weapons/WeaponProjectile.h"

namespace game {

namespace {
constexpr float kDeathSoundVolume = 0.5f;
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
  if (EnemySpawnManager::Instance().bossBuff) timeBossBuff += engine::Time::DeltaTime();
  if (timeBossBuff > bossBuffcooldown) {
    if (CharacterController* cc = GetBehaviour<CharacterController>()) {
      cc->MaxSpeed *= kBossBuffSpeedFactor;
      engine::log::Info("Speed : {}", cc->MaxSpeed);
    }
    timeBossBuff = 0;
  }
}

void Health::ChangeHp(float v, WeaponProjectile* weapon) {
  if (v < 0 && invincible) return;
  currentHp = std::clamp(currentHp + v, 0.0f, maxHp);
  if (v < 0) {
    if (SpriteFlasher* flasher = spriteFlasher.Get()) flasher->DoFlash();
    Knockback();
    DefaultKnockBack();
    InstanceDeath(weapon);
    Execute(weapon);
    SoundManager::Play(HurtSounds);
  }
  if (currentHp <= 0) {
    if (!isDead) {
      LeaveDamageList(weapon);
      isDead = true;
      Die();
    }
    HideHealthBarIfHeroDead();
  }
}

void Health::LeaveDamageList(WeaponProjectile* weapon) {
  if (weapon) weapon->RemoveFromRange(*this);
}

void Health::HideHealthBarIfHeroDead() {
  engine::SceneObject* bar = UI_Health::Hpbar.Get();
  if (!bar || !bar->ActiveSelf() || !Player::HasInstance()) return;
  if (const Health* hero = Player::Instance().health.Get(); hero && hero->currentHp == 0)
    bar->SetActive(false);
}

void Health::PushAwayFromHero(float dist) {
  EnemyTarget& hero = EnemyTarget::Instance();
  if (CharacterController* cc = Object().GetBehaviourInParent<CharacterController>())
    cc->BlinkAwayFromTarget(hero.Object(), dist);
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

void Health::InstanceDeath(WeaponProjectile* weapon) {
  if (!RunModifiers::Current().isInstanceDeath || !Object().CompareTag(tags::kEnemy)) return;
  if (engine::GlobalRandom().Range(0, 100) != 0 || isDead) return;
  LeaveDamageList(weapon);
  Die();
  isDead = true;
}

void Health::Execute(WeaponProjectile* weapon) {
  if (!RunModifiers::Current().isExecuted || !Object().CompareTag(tags::kEnemy)) return;
  if (currentHp > kExecuteFraction * maxHp) return;
  if (!isDead) {
    LeaveDamageList(weapon);
    Die();
    isDead = true;
  }
  HideHealthBarIfHeroDead();
}

void Health::Die() {
  engine::SceneObject& self = Object();
  const engine::Vec3 at = self.Position();
  const engine::Vec2 p{at.x, at.y};
  engine::Scene& scene = *self.GetScene();
  if (GetBehaviour<EnemyAI>()) {
    if (self.CompareTag(tags::kBoss)) {
      engine::log::Info("Boss Die");
      RelicManager::Instance().SpawnRelic(p);
      EnemySpawnManager::Instance().bossBuff = false;
      timeBossBuff = 0;
    } else if (self.CompareTag(tags::kMiniBoss)) {
      // Nothing reads the flag; with no chest about, there is none to clear (a lookup would
      // leave an empty stand-in chest in the scene).
      if (TreasureChest::HasInstance()) TreasureChest::Instance().isLevelUp = false;
      TreasureSpawnManager::Instance().SpawnChest(p);
    }
    LevelManager::Instance().SpawnGem(p);
    ++PlayerMetaData::EnemiesKilled;
    if (self.CompareTag(tags::kEnemy)) {
      const float m = maxHp;
      ObjectPoolManager& pool = ObjectPoolManager::Instance();
      pool.EnqueueObject(self, pool.enemyQueue);
      Explode(p, m);
      PoolQueue effect = isExplodeDead ? pool.explodeParticleQueue : pool.deadParticleQueue;
      isExplodeDead = false;
      EffectManager::Instance().ParticlePlay({p.x, p.y, 0}, effect);
    }
  }
  if (self.CompareTag(tags::kBox)) BoxManager::Instance().SpawnItem(p);
  if (self.CompareTag(tags::kEnemy) || self.CompareTag(tags::kPlayer))
    PooledSoundManager::Instance().Play(DeathSounds, kDeathSoundVolume);
  if (!self.CompareTag(tags::kEnemy)) scene.Destroy(self);
}

void Health::Explode(engine::Vec2 pos, float m) {
  if (!RunModifiers::Current().isExplode || !Object().CompareTag(tags::kEnemy)) return;
  if (BoxManager::Instance().isEgg) return;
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
