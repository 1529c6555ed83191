/*
 * Decides when, where and how strong foes enter the run. Each unpaused frame advances several
 * timers and compares the shared kill count with the boss threshold; whatever falls due starts a
 * wave, a ring, a mini-boss or a boss around the hero. Ordinary foes come from the object pool and
 * are dressed from a table of kinds, while big foes are clones of scene templates. Hit points and
 * contact damage follow the run's clock. Bosses also gain speed through a hook set in Health,
 * until a boss's death ends the buff.
 */
#include "game/enemies/EnemySpawnManager.h"

#include <cmath>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "game/combat/Health.h"
#include "game/core/DeathEvents.h"
#include "game/core/RunCounters.h"
#include "game/core/Tags.h"
#include "game/core/TimeManager.h"
#include "game/enemies/DamageOnCollision.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/FoeGrowth.h"
#include "game/player/CharacterController.h"
#include "game/pools/ObjectPoolManager.h"

namespace game {
namespace {

// How an ordinary enemy kind is dressed.
struct KindLook {
  // Hit points and contact damage here are the values before growth over time is added.
  float maxHp, damage, maxSpeed;
  int imageIfToggled, image;  // indices into EnemyImages
  engine::Vec3 scale;
  // Hit points added before the growth, per whole `firstPeriod` seconds (the ring kinds).
  float firstAdded = 0, firstPeriod = 60;
};

// Gives null for kind 3 and for numbers outside the table; the caller then leaves image, speed and
// size alone. The empty row stays in the table so that a kind's number is also its index.
const KindLook* LookOf(int kind) {
  static const KindLook looks[] = {
      {10, 5, 0.8f, 0, 1, {1.126f, 1.024f, 0}},
      {10, 10, 0.6f, 0, 1, {1.408f, 1.28f, 0}},
      {15, 20, 0.4f, 2, 3, {2, 1.8f, 0}},
      {0, 0, 0, 0, 0, {}},  // kind 3: the third wave's kind dresses nothing
      {25, 10, 0.15f, 5, 5, {2.2f, 2, 0}, 20, 120},
      {25, 10, 0.15f, 4, 4, {2.2f, 2, 0}, 30, 300},
  };
  static_assert(std::size(looks) == kEnemyKinds);
  if (kind < 0 || kind >= kEnemyKinds || kind == 3) return nullptr;
  return &looks[kind];
}

}  // namespace

void EnemySpawnManager::Describe(engine::KindBuilder<EnemySpawnManager>& kind) {
  kind.Field("BossTemplates", &EnemySpawnManager::BossTemplates)
      .Field("MiniBossTemplates", &EnemySpawnManager::MiniBossTemplates)
      .Field("EnemyImages", &EnemySpawnManager::EnemyImages)
      .Field("isDecrease", &EnemySpawnManager::runFromStart, &RunSwitches::isDecrease)
      .Field("bossBuff", &EnemySpawnManager::bossBuff)
      .Field("Enemies", &EnemySpawnManager::Enemies)
      .Required()
      .Method("SpawnEnemies", &EnemySpawnManager::SpawnEnemies)
      .Method("SpawnBoss", &EnemySpawnManager::SpawnBoss);
}

// Only a portrait screen widens the radius. At orthographic size 16, a 1920 by 1080 view gives 2 +
// 4 = 6 units, and 1080 by 1920 gives 2 x 1.78 + 4, about 7.6.
float EnemySpawnManager::GroupRadius(float orthographicSize, int width, int height) {
  const float ratio = static_cast<float>(height) / static_cast<float>(width);
  return ratio > 1 ? 0.125f * orthographicSize * ratio + 4 : 0.125f * orthographicSize + 4;
}

float EnemySpawnManager::EnemyHp(int kind, float t) {
  const KindLook* look = LookOf(kind);
  if (!look) return kEnemyGrowth.Grown(0, t);
  // At t = 300, kind 4 has passed two whole 120 s periods and enters the growth with 25 + 2 x 20 =
  // 65; kind 5 has passed one of 300 s and enters with 55. Kinds 0 to 2 add nothing here.
  return kEnemyGrowth.Grown(look->maxHp + WholeSteps(t, look->firstPeriod) * look->firstAdded, t);
}

float EnemySpawnManager::MiniBossHp(float t) { return kMiniBossGrowth.Grown(kMiniBossBaseHp, t); }

float EnemySpawnManager::BossHp(float t) { return kBossGrowth.Grown(kBossBaseHp, t); }

void EnemySpawnManager::OnStart() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    engine::log::Warning("EnemySpawnManager: no main camera; groups start 4 units out");
    EnemyGroupRadius = 4;
    return;
  }
  EnemyGroupRadius =
      GroupRadius(camera->OrthographicSize(), camera->PixelWidth(), camera->PixelHeight());
}

void EnemySpawnManager::OnFrame() {
  if (TimeManager::IsPaused()) return;
  const float dt = engine::Time::DeltaTime();
  timeSinceSpawn += dt;
  timeSinceSpawn2 += dt;
  timeSinceSpawn3 += dt;
  timeSincePlusEnemy += dt;
  timeSinceMiniBoss += dt;
  // Each timer restarts from 0 instead of keeping the excess, so a long frame brings one wave, not
  // several.
  if (timeSinceSpawn > enemySpawnCooldown) {
    timeSinceSpawn = 0;
    SpawnEnemies();
  }
  if (RunCounters::EnemiesKilled >= RunCounters::BossSpawnCount) {
    // The threshold moves before the spawn, so one crossing brings one boss: the first at 500
    // kills, the next at 1000.
    RunCounters::BossSpawnCount += RunCounters::kKillsPerBoss;
    SpawnBoss();
  }
  if (timeSinceSpawn2 > manyEnemiesSpawnCooldown) {
    timeSinceSpawn2 = 0;
    SpawnManyEnemies();
  }
  if (timeSinceSpawn3 > manyManyEnemiesSpawnCooldown) {
    timeSinceSpawn3 = 0;
    // Flipped before the ring, so this ring and the spawns after it wear the other image set.
    ImageToggle = !ImageToggle;
    SpawnManyManyEnemies();
  }
  if (timeSincePlusEnemy > enemyPlusCooldown) {
    timeSincePlusEnemy = 0;
    numEnemies += 1;
  }
  if (timeSinceMiniBoss > miniBossCooldown) {
    timeSinceMiniBoss = 0;
    SpawnMiniBoss();
  }
}

int EnemySpawnManager::GroupSize() {
  // The bounds grow with numEnemies: 10 gives 10 and 15.
  return engine::GlobalRandom().Range(numEnemies, static_cast<int>(std::floor(1.5f * numEnemies)));
}

engine::Vec2 EnemySpawnManager::StartDirection() {
  const float theta = static_cast<float>(engine::GlobalRandom().Range(0, 360)) * engine::kDegToRad;
  return {std::cos(theta), std::sin(theta)};
}

engine::Vec2 EnemySpawnManager::HeroPosition() const {
  // After the hero's death this is the place of its substitute, so spawning goes on around that
  // point.
  return EnemyTarget::Instance().Object().Position().xy();
}

void EnemySpawnManager::SpawnEnemies() {
  engine::Random& random = engine::GlobalRandom();
  // Kinds come in order, one per wave, up to and including EnemyNum; after that each wave draws
  // its kind at random. PickTemplate sets the same flag, so running past the end of a template
  // list makes the waves random as well.
  if (nextEnemy < EnemyNum) {
    nextEnemy += 1;
    if (randomEnemies) nextEnemy = random.Range(0, EnemyNum);
  } else {
    randomEnemies = true;
    nextEnemy = random.Range(0, EnemyNum);
  }
  const engine::Vec2 h = HeroPosition();
  engine::Vec2 v = StartDirection() * EnemyGroupRadius;
  const int n = GroupSize();
  ++counts_.waves;
  for (int i = 0; i < n; ++i) {
    SpawnEnemyAt(h + v, nextEnemy);
    // The factors multiply from foe to foe, so the group forms a ragged arc that can drift in or
    // out.
    v = engine::Rotated(v, spacing) * random.Range(0.8f, 1.2f);
  }
}

// Places foes 20 degrees apart, 18 to a turn. With a group size of 10, a multiple of 4 makes 40
// foes, a little over two turns, and the random factor keeps the turns from lying exactly on each
// other. A divisor of 1.5 starts a radius of 6 at 4 units.
void EnemySpawnManager::Ring(int kind, float radiusDivisor, int multiple) {
  engine::Random& random = engine::GlobalRandom();
  const int n = GroupSize();
  const engine::Vec2 h = HeroPosition();
  engine::Vec2 v = StartDirection() * (EnemyGroupRadius / radiusDivisor);
  for (int i = 0; i < multiple * n; ++i) {
    SpawnEnemyAt(h + v, kind);
    v = engine::Rotated(v, 20) * random.Range(0.9f, 1.1f);
  }
}

void EnemySpawnManager::SpawnManyEnemies() {
  ++counts_.ringsKind4;
  Ring(4, 1.5f, 4);
}

void EnemySpawnManager::SpawnManyManyEnemies() {
  ++counts_.ringsKind5;
  Ring(5, 1, 12);
}

engine::SceneObject* EnemySpawnManager::SpawnEnemyAt(engine::Vec2 pos, int kind) {
  ObjectPoolManager& pool = ObjectPoolManager::Instance();
  engine::SceneObject* enemy = pool.DequeueObject(pool.enemyQueue);
  // An empty hand-out ends the spawn before it is counted; the wave simply has one foe fewer.
  if (!enemy) return nullptr;
  if (kind >= 0 && kind < kEnemyKinds) ++counts_.enemiesByKind[kind];
  enemy->SetPosition({pos.x, pos.y, 0});
  Health* health = enemy->GetBehaviour<Health>();
  DamageOnCollision* contact = enemy->GetBehaviour<DamageOnCollision>();
  const float t = TimeManager::Instance().ElapsedTime();
  const KindLook* look = LookOf(kind);
  if (look) {
    if (auto* renderer = enemy->GetBehaviourInChildren<engine::SpriteRenderer>()) {
      const size_t index = static_cast<size_t>(ImageToggle ? look->imageIfToggled : look->image);
      if (index < EnemyImages.size()) renderer->SetSprite(EnemyImages[index]);
    }
    // A pooled foe still carries the damage of its last life. Setting the base here keeps the
    // time-based part added below from piling up for kinds with a look.
    if (contact) contact->Damage = look->damage;
    if (auto* cc = enemy->GetBehaviour<CharacterController>()) cc->MaxSpeed = look->maxSpeed;
    if (const EnemyAI* ai = enemy->GetBehaviour<EnemyAI>())
      if (engine::SceneObject* body = ai->Body.Get()) body->SetLocalScale(look->scale);
  }
  if (health) {
    // A kind without a look of its own (kind 3) grows the hit points it already has.
    health->maxHp = look ? EnemyHp(kind, t) : kEnemyGrowth.Grown(health->maxHp, t);
    health->currentHp = health->maxHp;
    // The cut comes after growth and lowers both values, so the foe still starts at full health:
    // 10 becomes 9.5.
    if (RunModifiers::Current().isDecrease)
      health->maxHp = health->currentHp = health->maxHp * 0.95f;
  }
  if (contact) contact->Damage += AddedContactDamage(t);
  return enemy;
}

const engine::SceneObject* EnemySpawnManager::PickTemplate(
    const std::vector<engine::Ref<engine::SceneObject>>& list) {
  const int length = static_cast<int>(list.size());
  // One position serves the boss and mini-boss lists alike. With two templates, picks run 0, 1,
  // then 0 again as the end is passed, and random from there on.
  int i = nextBoss;
  if (i >= length) {
    randomEnemies = true;
    i = 0;
  }
  nextBoss = i + 1;
  // The lower limit of 1 keeps the range valid for an empty list, which the next check turns into
  // a warning and null.
  if (randomEnemies) nextBoss = engine::GlobalRandom().Range(0, std::max(length, 1));
  if (i >= length || !list[static_cast<size_t>(i)]) {
    engine::log::WarningOnce("EnemySpawnManager: no template to spawn (list of {})", length);
    return nullptr;
  }
  return list[static_cast<size_t>(i)].Get();
}

engine::SceneObject* EnemySpawnManager::EnemiesHolder() const { return Enemies.Get(); }

void EnemySpawnManager::SpawnMiniBoss() {
  const engine::SceneObject* source = PickTemplate(MiniBossTemplates);
  const engine::Vec3 hero = EnemyTarget::Instance().Object().Position();
  const engine::Vec2 at = hero.xy() + StartDirection() * EnemyGroupRadius;
  if (!source) return;
  ++counts_.miniBosses;
  // Takes the hero's depth, where bosses and ordinary foes are placed at 0.
  CloneBigFoe(*source, {at.x, at.y, hero.z}, MiniBossHp);
}

void EnemySpawnManager::SpawnBoss() {
  bossBuff = true;
  const engine::SceneObject* source = PickTemplate(BossTemplates);
  const engine::Vec2 at = HeroPosition() + StartDirection() * EnemyGroupRadius;
  if (source) SpawnBossAt(at, *source);
}

void EnemySpawnManager::SpawnBossAt(engine::Vec2 pos, const engine::SceneObject& bossTemplate) {
  ++counts_.bosses;
  CloneBigFoe(bossTemplate, {pos.x, pos.y, 0}, BossHp);
}

// The clone is new, so the damage is added once to the template's own value. The hp function is
// what sets a boss apart from a mini-boss here.
void EnemySpawnManager::CloneBigFoe(const engine::SceneObject& source, engine::Vec3 at,
                                    float (*hp)(float)) {
  engine::SceneObject& foe = Object().GetScene()->Clone(source, at, EnemiesHolder());
  const float t = TimeManager::Instance().ElapsedTime();
  if (Health* health = foe.GetBehaviour<Health>()) health->maxHp = health->currentHp = hp(t);
  if (auto* contact = foe.GetBehaviour<DamageOnCollision>())
    contact->Damage += AddedContactDamage(t);
}

namespace {

// A boss's death ends the boss buff.
void HearDeath(Death& death) {
  // The flag is shared: one boss's death stops the buff clocks of any others still alive.
  if (death.foe && death.tag == tags::kBoss) EnemySpawnManager::Instance().bossBuff = false;
}
[[maybe_unused]] const bool kHearsDeaths = ListenToDeaths(DeathListener::BossBuffEnds, &HearDeath);

}  // namespace

namespace {

// While the boss buff is on, a boss's clock runs; at each cooldown its top speed grows.
void GrowBoss(Health& boss) {
  if (EnemySpawnManager::Instance().bossBuff) boss.timeBossBuff += engine::Time::DeltaTime();
  // Each full cooldown multiplies the speed already reached, so the gains compound. With the buff
  // off, the clock keeps its value and goes on from there when the next boss comes.
  if (boss.timeBossBuff > boss.bossBuffcooldown) {
    if (CharacterController* cc = boss.GetBehaviour<CharacterController>()) {
      cc->MaxSpeed *= Health::kBossBuffSpeedFactor;
      engine::log::Info("Speed : {}", cc->MaxSpeed);
    }
    boss.timeBossBuff = 0;
  }
}
// The comma expression installs the hook while the program's statics are set up; the constant
// itself carries no meaning.
[[maybe_unused]] const bool kGrowsBosses = (Health::growBoss = &GrowBoss, true);

}  // namespace

}  // namespace game
