/*
 * Moves the laser's five control points each frame and evaluates the curve through their current
 * positions on request. OnFrame writes the points only when all five exist; the bezier functions
 * only read them, and the number of points picks the degree. Both sides read positions through At,
 * so a missing point counts as the origin instead of being dereferenced.
 */
#include "game/weapons/laser/CBezier.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "game/enemies/EnemyTarget.h"
#include "game/weapons/Weapon.h"

namespace game {
namespace {

constexpr size_t kControlPoints = 5;
constexpr float kEndChase = 1.5f, kMiddleChase = 0.8f, kStartChase = 0.7f;
// The goals of the middle points, scaled toward the world origin: P3 / 1.5 and 0.5 P2.
constexpr float kMiddleDivisor = 1.5f, kStartPull = 0.5f;

float Rate(float perSecond, float dt) { return std::clamp(perSecond * dt, 0.0f, 1.0f); }

engine::Vec3 Divided(engine::Vec3 v, float d) { return {v.x / d, v.y / d, v.z / d}; }

}  // namespace

void CBezier::Describe(engine::KindBuilder<CBezier>& kind) {
  kind.Field("points", &CBezier::points);
}

engine::Vec3 CBezier::At(size_t i) const {
  const engine::SceneObject* point = i < points.size() ? points[i].Get() : nullptr;
  return point ? point->Position() : engine::Vec3{};
}

// Count must be 1 to 5, the size of the local array. Each pass leaves one value fewer, and
// ascending i reads p[i + 1] before it is overwritten. Heights 0, 4, 4 at t = 0.5 become 2, 4 and
// then 3.
engine::Vec3 CBezier::Evaluate(size_t count, float t) const {
  std::array<engine::Vec3, kControlPoints> p{};
  for (size_t i = 0; i < count; ++i) p[i] = At(i);
  for (size_t left = count; left > 1; --left)
    for (size_t i = 0; i + 1 < left; ++i) p[i] = p[i] + (p[i + 1] - p[i]) * t;
  return p[0];
}

engine::Vec3 CBezier::bezier2(float t) const { return Evaluate(3, t); }
engine::Vec3 CBezier::bezier3(float t) const { return Evaluate(4, t); }
engine::Vec3 CBezier::bezier4(float t) const { return Evaluate(5, t); }

engine::Vec3 CBezier::bezier(float t) const {
  switch (points.size()) {
    case 3:
      return bezier2(t);
    case 4:
      return bezier3(t);
    case 5:
      return bezier4(t);
    default:
      return {};
  }
}

void CBezier::OnFrame() {
  if (isQuitting) return;
  // No debug drawing of the curve: the line renderer beside this shows it.
  const bool complete = points.size() >= kControlPoints &&
                        std::all_of(points.begin(), points.begin() + kControlPoints,
                                    [](const auto& p) { return p.Get() != nullptr; });
  if (!complete) {
    if (!warnedPoints_)
      engine::log::Error("CBezier on \"{}\": the beam needs five control points; it stands still",
                         Object().Name());
    warnedPoints_ = true;
    return;
  }
  const engine::SceneObject& hero = EnemyTarget::Instance().Object();
  // Read before any write, so P4 is the end point from before this frame's move and point 3 trails
  // it.
  const engine::Vec3 L = hero.LocalPosition(), P2 = At(2), P3 = At(3), P4 = At(4);
  const float dt = engine::Time::DeltaTime();
  points[0]->SetPosition(hero.Position());
  points[4]->SetPosition(Weapon::Instance().targetPos);
  points[3]->SetPosition(P3 + (P4 - P3) * Rate(kEndChase, dt));
  // With P3.x = 3, P2.x = 1 and dt = 0.1 the goal is 2 and the rate 0.08, so x becomes 1.08.
  points[2]->SetPosition(P2 + (Divided(P3, kMiddleDivisor) - P2) * Rate(kMiddleChase, dt));
  // Point 1 starts afresh from the hero, not from its own last position, so it builds up no lag.
  points[1]->SetPosition(L + (P2 * kStartPull - L) * Rate(kStartChase, dt));
}

}  // namespace game
