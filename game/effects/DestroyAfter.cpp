/*
 * Counts Lifespan down by frame time and destroys its own object; one that starts at 0 or below
 * goes on its first unpaused frame.
 */
#include "game/effects/DestroyAfter.h"

#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"
#include "game/core/TimeManager.h"

namespace game {

void DestroyAfter::Describe(engine::KindBuilder<DestroyAfter>& kind) {
  kind.Field("Lifespan", &DestroyAfter::Lifespan).Range(-3600, 3600);
}

void DestroyAfter::OnFrame() {
  if (TimeManager::IsPaused()) return;
  Lifespan -= engine::Time::DeltaTime();
  if (Lifespan <= 0) Object().GetScene()->Destroy(Object());
}

}  // namespace game
