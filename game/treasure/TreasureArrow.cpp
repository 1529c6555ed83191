/*
 * Keeps an arrow at the edge of the view, on the line from the hero to a target, and turns it
 * toward that target. PointAt clones the arrow and gives it the target; OnFrame then places it
 * until the target is gone.
 */
#include "game/treasure/TreasureArrow.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/enemies/EnemyTarget.h"

namespace game {

void TreasureArrow::Describe(engine::KindBuilder<TreasureArrow>& kind) {
  kind.Field("TreasureChestTarget", &TreasureArrow::TreasureChestTarget);
}

// Follows the ray to the nearest of the first four planes: hits at 5 and 8 give the point 5 along.
// The goal sets only the direction, so the result may lie beyond it. With no hit the result is the
// origin.
engine::Vec3 TreasureArrow::EdgePoint(const std::array<engine::Plane, 6>& sides, engine::Vec3 from,
                                      engine::Vec3 to) {
  engine::Vec3 d = to - from;
  const float length = std::sqrt(engine::Dot(d, d));
  // With both points equal there is no direction, and this avoids a division by zero.
  d = length > 0 ? d * (1 / length) : engine::Vec3{};
  const engine::Ray ray{from, d};
  bool met = false;
  float nearest = 0;
  for (size_t i = 0; i < 4; ++i) {
    float enter = 0;
    if (sides[i].Raycast(ray, enter) && (!met || enter < nearest)) {
      met = true;
      nearest = enter;
    }
  }
  return met ? ray.GetPoint(nearest) : engine::Vec3{};
}

void TreasureArrow::OnFrame() {
  const engine::SceneObject* target = TreasureChestTarget.Get();
  // Ends the arrow along with its target, for instance once a relic has been picked up.
  if (!target) {
    Object().GetScene()->Destroy(Object());
    return;
  }
  if (const engine::Camera* camera = engine::Camera::Main()) planes = camera->ViewPlanes();
  const engine::Vec3 goal = target->Position();
  const engine::Vec3 at = EdgePoint(planes, EnemyTarget::Instance().Object().Position(), goal);
  Object().SetPosition(at);
  const engine::Vec3 d = goal - at;
  // Skipped when the arrow sits on the goal, so it keeps its last angle. The factor turns radians
  // into degrees: d = (0, 3) gives 90.
  if (d.x != 0 || d.y != 0) Object().SetRotation(std::atan2(d.y, d.x) * 57.29578f);
}

void TreasureArrow::PointAt(const engine::Ref<engine::SceneObject>& arrowTemplate,
                            engine::SceneObject& target) {
  const engine::SceneObject* source = arrowTemplate.Get();
  if (!source) {
    engine::log::WarningOnce("no arrow template; \"{}\" gets no arrow", target.Name());
    return;
  }
  engine::SceneObject& arrow = target.GetScene()->Clone(*source, source->Position());
  if (TreasureArrow* pointer = arrow.GetBehaviour<TreasureArrow>())
    pointer->TreasureChestTarget = &target;
  else
    engine::log::WarningOnce("the arrow template \"{}\" has no TreasureArrow", source->Name());
}

}  // namespace game
