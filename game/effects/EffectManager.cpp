/*
 * Shows particle effects in two ways: clones of indexed templates, and pooled effects that a
 * routine returns to their pool after a fixed wait. Deaths reach it through a listener registered
 * at start-up, which picks the pool and plays the effect where the foe fell.
 */
#include "game/effects/EffectManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/DeathEvents.h"
#include "game/core/Tags.h"

namespace game {

void EffectManager::Describe(engine::KindBuilder<EffectManager>& kind) {
  kind.Field("particleSys", &EffectManager::particleSys)
      .Field("MonsterDamageTxt", &EffectManager::MonsterDamageTxt)
      .Field("PixelHolder", &EffectManager::PixelHolder)
      .Required();
}

void EffectManager::ParticlePlay(int index, engine::Vec3 pos) {
  // An unset template is treated like an index out of range: a warning, and no effect.
  if (index < 0 || index >= static_cast<int>(particleSys.size()) || !particleSys[index]) {
    engine::log::WarningOnce(
        "EffectManager: no particle effect {} (the scene has {}); nothing shown", index,
        particleSys.size());
    return;
  }
  engine::Scene& scene = *Object().GetScene();
  engine::SceneObject& clone = scene.Clone(*particleSys[index], pos);
  particle = &clone;
  clone.SetParent(&Object(), true);  // the effects gather under their manager
}

void EffectManager::ParticlePlay(engine::Vec3 pos, PoolQueue queue) {
  ObjectPoolManager& pools = ObjectPoolManager::Instance();
  const int poolIndex = pools.IndexOf(queue.get());  // before the hand-out, which may refill
  engine::SceneObject* p = pools.DequeueObject(queue);
  if (!p) return;  // every explosion effect is showing already: this death shows none
  p->SetPosition(pos);
  StartRoutine(WaitParticle(p, std::move(queue), poolIndex));
}

engine::Routine EffectManager::WaitParticle(engine::Ref<engine::SceneObject> Particle,
                                            PoolQueue queue, int poolIndex) {
  co_await engine::WaitSeconds{kPooledEffectSeconds};
  ObjectPoolManager& pools = ObjectPoolManager::Instance();
  // The reference is empty if the effect was destroyed during the wait, and nothing is returned
  // then. An index below 0 names no pool field, so the queue the effect came from takes it back.
  if (engine::SceneObject* p = Particle.Get())
    pools.EnqueueObject(*p, poolIndex >= 0 ? pools.QueueField(poolIndex) : queue);
}

namespace {

// An ordinary foe's death shows; the big effect when its blast killed a neighbour.
void HearDeath(Death& death) {
  // Relies on the FoeCheck listener having filled in death.foe first. The tag then leaves out
  // bosses and mini-bosses, which are foes too.
  if (!death.foe || death.tag != tags::kEnemy) return;
  ObjectPoolManager& pool = ObjectPoolManager::Instance();
  const PoolQueue effect = death.blastKilled ? pool.explodeParticleQueue : pool.deadParticleQueue;
  EffectManager::Instance().ParticlePlay({death.place.x, death.place.y, 0}, effect);
}
[[maybe_unused]] const bool kHearsDeaths = ListenToDeaths(DeathListener::DeathEffect, &HearDeath);

}  // namespace

}  // namespace game
