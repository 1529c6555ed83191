#pragma once
// CBezier: the curve of the developer laser, through five control points (scene objects). Each
// frame the curve starts at the hero and ends at the weapon service's target; the two points
// beside the end chase their goals at fixed rates, so the beam bends and follows with a lag.
//
// Scene data: {"kind": "CBezier", "fields": {"points": [{"object": "Bezier/P0"}, ...]}}
//
// Each frame (frame time dt; the old positions P2, P3, P4 are read first, L is the hero's
// local position):
//   points[0] = the hero's position          points[4] = the Weapon service's targetPos
//   points[3] = P3 + (P4 - P3) * c3          c3 = 1.5 dt, clamped to 0..1
//   points[2] = P2 + (P3 / 1.5 - P2) * c2    c2 = 0.8 dt, clamped to 0..1
//   points[1] = L + (0.5 P2 - L) * c1        c1 = 0.7 dt, clamped to 0..1
// The goals of points 2 and 1 are scaled toward the world origin, so the middle of the curve
// follows the hero and its target fully only near the origin. Fewer than five points (or a
// missing one) is a scene error: one log line, and the points stay where they are.
//
// bezier(t) evaluates the curve over as many points as there are: 3, 4 or 5 (degrees 2 to 4, by
// repeated linear interpolation); any other number gives the origin. When the application
// quits the per-frame work stops.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Singleton.h"

namespace game {

class CBezier : public Singleton<CBezier> {
 public:
  static void Describe(engine::KindBuilder<CBezier>& kind);

  std::vector<engine::Ref<engine::SceneObject>> points;
  bool isQuitting = false;

  const std::vector<engine::Ref<engine::SceneObject>>& Points() const { return points; }

  engine::Vec3 bezier(float t) const;
  engine::Vec3 bezier2(float t) const;
  engine::Vec3 bezier3(float t) const;
  engine::Vec3 bezier4(float t) const;

  void OnFrame() override;
  void OnApplicationQuit() override { isQuitting = true; }

 private:
  // The position of points[i]; the origin for a point that is missing.
  engine::Vec3 At(size_t i) const;
  // de Casteljau over the first `count` points.
  engine::Vec3 Evaluate(size_t count, float t) const;
  bool warnedPoints_ = false;  // the scene error is written once
};

}  // namespace game
