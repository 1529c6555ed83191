#pragma once
// TreasureArrow: an arrow at the edge of the screen pointing toward a chest or a relic. Each
// frame it sits where the line from the hero to its target leaves the camera's view (also while
// the target is on screen), turned toward the target; with the hero on the target the line has
// no direction and the arrow goes to the world origin. Once the target is gone, so is the arrow.
#include <array>

#include "engine/core/Geometry.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

class TreasureArrow : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<TreasureArrow>& kind);

  engine::Ref<engine::SceneObject> TreasureChestTarget;
  std::array<engine::Plane, 6> planes{};  // the view's faces, refreshed in place each frame

  // Where the ray from `from` toward `to` leaves the view bounded by the first four of `sides`
  // (the origin when it meets none ahead).
  static engine::Vec3 EdgePoint(const std::array<engine::Plane, 6>& sides, engine::Vec3 from,
                                engine::Vec3 to);

  // A clone of `arrowTemplate` (where the template stands) pointing at `target` until it is
  // gone: a chest's or a relic's arrow.
  static void PointAt(const engine::Ref<engine::SceneObject>& arrowTemplate,
                      engine::SceneObject& target);

  void OnFrame() override;
};

}  // namespace game
