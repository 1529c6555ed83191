// The critically damped smoothing step: it settles on the target in a few smoothing times,
// never swings past it, and honours a speed limit.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Math.h"

namespace {

using engine::Vec2;

TEST(SmoothDampTest, SettlesWithoutOvershootAndKeepsToTheSpeedLimit) {
  struct Row {
    float maxSpeed;
    float settledBy;  // seconds
  };
  const Row rows[] = {{1e30f, 1.5f}, {2.0f, 6.5f}};  // 10 units at 2 units/s take 5 s
  for (const Row& row : rows) {
    SCOPED_TRACE(row.maxSpeed);
    Vec2 at{10, 0}, velocity;
    const float dt = 1.0f / 60;
    float fastest = 0;
    for (float t = 0; t < row.settledBy; t += dt) {
      const Vec2 next = engine::SmoothDamp(at, {0, 0}, velocity, 0.2f, row.maxSpeed, dt);
      EXPECT_GE(next.x, 0) << "swung past the target at " << t << " s";
      fastest = std::max(fastest, (at.x - next.x) / dt);
      at = next;
    }
    EXPECT_NEAR(at.x, 0, 1e-3f);
    EXPECT_LE(fastest, row.maxSpeed * 1.01f);
  }
}

}  // namespace
