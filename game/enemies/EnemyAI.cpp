/*
 * Drives one foe from frame to frame: a sound timer and a slower steering timer, both restarted at
 * random values so that a crowd does not act in step. Steering hands a direction to the foe's
 * CharacterController, which does the moving. The death listener at the end marks which deaths are
 * foes' for the listeners after it.
 */
#include "game/enemies/EnemyAI.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Time.h"
#include "game/audio/SoundManager.h"
#include "game/core/DeathEvents.h"
#include "game/core/Tags.h"
#include "game/core/TimeManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/player/CharacterController.h"
#include "game/pools/ObjectPoolManager.h"

namespace game {

void EnemyAI::OnStart() {
  characterController = GetBehaviour<CharacterController>();
  timeSinceSound = engine::GlobalRandom().Range(-0.5f, 0.5f);
}

void EnemyAI::OnFrame() {
  if (TimeManager::IsPaused()) return;
  engine::Random& random = engine::GlobalRandom();
  const float dt = engine::Time::DeltaTime();

  timeSinceSound += dt;
  // With the default cooldown of 2 s, a chance comes every 1.5 to 2.5 s.
  if (timeSinceSound > soundCooldown) {
    if (random.Range(0.0f, 1.0f) < soundChance) SoundManager::Play(RandomSounds);
    timeSinceSound = random.Range(-0.5f, 0.5f);
  }

  timeSinceLastUpdate += dt;
  // The timer starts at 999, so a new foe steers on its first frame.
  if (timeSinceLastUpdate < updateInterval) return;
  timeSinceLastUpdate = random.Range(0.0f, 0.5f * updateInterval);

  engine::SceneObject& self = Object();
  const engine::Vec2 target = EnemyTarget::Instance().Object().Position().xy();
  engine::Vec3 own = self.Position();
  engine::Vec2 d = target - own.xy();
  // A foe 22 units away moves 38.5 along the line to the hero and ends 16.5 beyond it.
  if (d.SqrMagnitude() > enemyMaxRange) {
    self.SetPosition({own.x + kPullBack * d.x, own.y + kPullBack * d.y, own.z});
    own = self.Position();
    d = target - own.xy();
  }
  const engine::Vec2 v = engine::Rotated(d, random.Range(-movementNoise, movementNoise));
  if (CharacterController* cc = characterController.Get()) cc->DesiredDirection = v;

  // Turning v kept its length, so this still measures the distance to the hero.
  if (recycleWhenFar && self.CompareTag(tags::kEnemy) && v.SqrMagnitude() > kRecycleRange) {
    ObjectPoolManager& pool = ObjectPoolManager::Instance();
    pool.EnqueueObject(self, pool.enemyQueue);
    engine::log::Info("Far Enqueue");
  }
}

namespace {

// A foe is what carries a foe's AI: the answers after this one that concern foes ask this.
void HearDeath(Death& death) { death.foe = death.object.GetBehaviour<EnemyAI>() != nullptr; }
[[maybe_unused]] const bool kHearsDeaths = ListenToDeaths(DeathListener::FoeCheck, &HearDeath);

}  // namespace

}  // namespace game
