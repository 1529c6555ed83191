#include "game/relics/Relic.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/core/DialogManager.h"
#include "game/effects/EffectManager.h"
#include "game/weapons/PlayerWeapons.h"

namespace game {
namespace {
constexpr int kPickupEffect = 0;
}  // namespace

void Relic::Describe(engine::KindBuilder<Relic>& kind) {
  kind.Field("relicInt", &Relic::relicInt).Field("gradeCoefficient", &Relic::gradeCoefficient);
}

void Relic::Touched(const engine::Contact& contact) {
  const engine::Collider* other = contact.otherCollider.Get();
  if (taken_ || !other || !other->Object().GetBehaviourInParent<PlayerWeapons>()) return;
  taken_ = true;
  EffectManager::Instance().ParticlePlay(kPickupEffect, Object().Position());
  // Destruction takes effect at the end of the frame: the reveal still reads the relic.
  Object().GetScene()->Destroy(Object());
  if (DialogManager* hub = Object().GetScene()->FindFirst<DialogManager>())
    hub->DoDialog_Relic(Object());
}

}  // namespace game
