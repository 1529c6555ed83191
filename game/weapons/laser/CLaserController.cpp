/*
 * Keeps the last target found, because a frame that finds none leaves `enemies` as it was, and on
 * request moves the curve's end point onto it.
 */
#include "game/weapons/laser/CLaserController.h"

#include "game/weapons/Weapon.h"
#include "game/weapons/laser/CBezier.h"

namespace game {

namespace {
constexpr size_t kEndPoint = 4;
}  // namespace

void CLaserController::Describe(engine::KindBuilder<CLaserController>& kind) {
  kind.Field("enemies", &CLaserController::enemies)
      .Method("routine_shoot", &CLaserController::routine_shoot);
}

void CLaserController::OnStart() { weapon = GetBehaviour<Weapon>(); }

void CLaserController::OnFrame() {
  if (engine::SceneObject* target = Weapon::NearestTargetNow()) enemies = target;
}

void CLaserController::routine_shoot() {
  if (!Object().ActiveInHierarchy()) return;
  const auto& points = CBezier::Instance().Points();
  // Index 4 needs at least five points; with fewer, end_point becomes null and nothing moves.
  end_point = points.size() > kEndPoint ? points[kEndPoint] : nullptr;
  // `enemies` may date from an earlier frame, so a new search confirms there is a target now.
  if (!Weapon::NearestTargetNow()) return;
  engine::SceneObject* end = end_point.Get();
  const engine::SceneObject* target = enemies.Get();
  if (end && target) end->SetPosition(target->Position());
}

}  // namespace game
