/*
 * Copies the target's x and y onto its own object each frame but keeps its own z, so following
 * leaves depth alone.
 */
#include "game/player/CameraFollow.h"

namespace game {

void CameraFollow::Describe(engine::KindBuilder<CameraFollow>& kind) {
  kind.Field("FollowTarget", &CameraFollow::FollowTarget);
}

void CameraFollow::OnFrame() {
  engine::SceneObject* target = FollowTarget.Get();
  if (!target) return;
  engine::Vec3 p = target->Position();
  Object().SetPosition({p.x, p.y, Object().Position().z});
}

}  // namespace game
