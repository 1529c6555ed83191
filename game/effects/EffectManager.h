#pragma once
// EffectManager: particle effects. One-shot clones of its templates for pickups (the template
// decides when the clone ends), and pooled death and explosion effects that go back to their
// pool 0.6 s of game time after they started.
#include <vector>

#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"
#include "game/pools/ObjectPoolManager.h"

namespace game {

class EffectManager : public Singleton<EffectManager> {
 public:
  static void Describe(engine::KindBuilder<EffectManager>& kind);
  static constexpr float kPooledEffectSeconds = 0.6f;
  std::vector<engine::Ref<engine::SceneObject>> particleSys;  // templates, played by index
  engine::Ref<engine::SceneObject> particle;                  // the clone made last
  engine::Ref<engine::SceneObject> MonsterDamageTxt;          // kept for the scene data
  engine::Ref<engine::SceneObject> PixelHolder;               // where shattered sprites fall

  void ParticlePlay(int index, engine::Vec3 pos);
  // Takes an effect from `queue` and shows it at `pos`; an empty queue shows nothing. After
  // kPooledEffectSeconds it goes back to its kind's pool as it is then: a refill may have put a
  // fresh queue in the field meanwhile, and the old one, which nothing draws from any more, would
  // keep the effect for good (in a long run of many deaths the pool would grow without end).
  void ParticlePlay(engine::Vec3 pos, PoolQueue queue);
  engine::Routine WaitParticle(engine::Ref<engine::SceneObject> Particle, PoolQueue queue,
                               int poolIndex);
};

}  // namespace game
