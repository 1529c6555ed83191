// The developer laser of the real main scene, switched on with keypad 3 in developer mode: its
// polyline from the hero to the target, the chase of its control points, the curve itself, and
// the damage it does to a foe it crosses.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Colliders.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/Health.h"
#include "game/controls/PlayerInput.h"
#include "game/core/DeveloperMode.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/laser/CBezier.h"
#include "game/weapons/laser/CLaserRenderer.h"
#include "tests/support/QuietField.h"

namespace {

using engine::Vec3;
using testing_support::kFrame;

void ExpectNear(Vec3 got, Vec3 want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

class LaserBeamTest : public testing_support::QuietField {
 protected:
  void TearDown() override { game::DeveloperMode::SetEnabled(false); }

  // The laser as the hero's developer key knows it (inactive objects are not found by name).
  engine::SceneObject& beam() { return *hero().GetBehaviour<game::PlayerInput>()->Bezier; }
  game::CBezier& curve() { return *beam().GetBehaviour<game::CBezier>(); }
  engine::LineRenderer& line() { return *beam().GetBehaviour<engine::LineRenderer>(); }
  Vec3 Point(size_t i) { return curve().Points()[i]->Position(); }
  // One press of keypad 3, as a developer turns the laser on or off.
  void PressKeypad3() {
    game::DeveloperMode::SetEnabled(true);
    engine::Input::SimulateKeyDown(engine::Key::Keypad3);
    Frames(1);
    engine::Input::ReleaseAll();
  }
  // A foe that stands still and lasts.
  game::Health& StillFoe(Vec3 at) {
    auto& health = *Foe(at, /*still=*/true).GetBehaviour<game::Health>();
    health.maxHp = health.currentHp = 100000;
    return health;
  }
};

TEST_F(LaserBeamTest, WithNoTargetEverTheBeamRunsFromTheHeroToTheWorldOriginIn21Points) {
  ASSERT_EQ(game::Weapon::Instance().targetPos, Vec3{}) << "no target was ever found";
  ASSERT_FALSE(beam().ActiveSelf());
  engine::LogCapture log;
  // Farther from the origin, where the beam's object stays, than a projectile may stray.
  hero().SetPosition({7, -2, 0});
  PressKeypad3();
  ASSERT_TRUE(beam().ActiveSelf());
  Frames(2);

  ASSERT_EQ(line().PositionCount(), 21);
  ExpectNear(line().GetPosition(0), hero().Position());
  ExpectNear(Point(0), hero().Position());
  ExpectNear(line().GetPosition(20), Vec3{});
  ExpectNear(Point(4), Vec3{});
  const auto& touchable = beam().GetBehaviour<engine::EdgeCollider>()->Points;
  ASSERT_EQ(touchable.size(), 21u);
  for (int i = 0; i <= 20; ++i) EXPECT_EQ(touchable[i], line().GetPosition(i).xy()) << i;
  EXPECT_FALSE(log.Contains("Far Enqueue Weapon")) << "the beam is no pooled projectile";

  // A count of no segments still draws the curve's two ends, with one warning.
  beam().GetBehaviour<game::CLaserRenderer>()->node_count = 0;
  Frames(3);
  ASSERT_EQ(line().PositionCount(), 2);
  ExpectNear(line().GetPosition(1), Point(4));
  int warnings = 0;
  for (const std::string& l : log.Lines())
    warnings +=
        l == "CLaserRenderer on \"Bezier\": node_count 0 is not positive; drawing 1 segment";
  EXPECT_EQ(warnings, 1);
}

TEST_F(LaserBeamTest, AfterTheHeroStopsTheMiddlePointsChaseTheirGoalsAtTheirRates) {
  game::Health& foe = StillFoe({3, 2, 0});
  hero().SetPosition({1, 1, 0});
  PressKeypad3();
  Frames(5);
  ExpectNear(Point(4), foe.Object().Position());
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    const Vec3 L = hero().LocalPosition(), P2 = Point(2), P3 = Point(3), P4 = Point(4);
    Frames(1);
    ExpectNear(Point(3), P3 + (P4 - P3) * (1.5f * kFrame));
    ExpectNear(Point(2), P2 + (Vec3{P3.x / 1.5f, P3.y / 1.5f, P3.z / 1.5f} - P2) * (0.8f * kFrame));
    ExpectNear(Point(1), L + (P2 * 0.5f - L) * (0.7f * kFrame));
    ExpectNear(Point(0), hero().Position());
  }
}

TEST_F(LaserBeamTest, TheBeamHurtsTheFoeItCrossesEveryHalfSecondUntilSwitchedOff) {
  game::Health& foe = StillFoe({2, 0, 0});
  PressKeypad3();
  std::vector<int> hitFrames;
  float hp = foe.currentHp;
  for (int frame = 0; frame < 150; ++frame) {
    Frames(1);
    if (foe.currentHp < hp) {
      EXPECT_FLOAT_EQ(hp - foe.currentHp, 6) << "frame " << frame;
      hitFrames.push_back(frame);
    }
    hp = foe.currentHp;
  }
  ASSERT_GE(hitFrames.size(), 5u);
  EXPECT_LE(hitFrames[0], 2) << "hurt as soon as the beam reaches it";
  // After the touch, a tick each time more than 0.5 s have run since the last.
  for (size_t i = 2; i < hitFrames.size(); ++i) {
    EXPECT_GE(hitFrames[i] - hitFrames[i - 1], 30);
    EXPECT_LE(hitFrames[i] - hitFrames[i - 1], 31);
  }

  PressKeypad3();
  ASSERT_FALSE(beam().ActiveSelf());
  Frames(60);
  EXPECT_FLOAT_EQ(foe.currentHp, hp);
}

// The curve over 3, 4 or 5 points, against values worked out by hand.
class LaserCurveTest : public testing_support::TestWorld {};

TEST_F(LaserCurveTest, TheCurveOfEachDegreeMeetsHandValues) {
  struct Row {
    std::vector<Vec3> points;
    float t;
    Vec3 want;
  };
  const std::vector<Vec3> quartic = {{0, 0, 0}, {1, 4, 0}, {2, 0, 2}, {3, 4, 0}, {4, 0, 0}};
  const Row rows[] = {
      {{{0, 0}, {1, 2}}, 0.5f, {}},  // two points are no curve
      {{{0, 0}, {1, 2}, {2, 0}}, 0.5f, {1, 1}},
      {{{0, 0}, {1, 2}, {2, 0}}, 0.25f, {0.5f, 0.75f}},
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 0.5f, {0.5f, 0.75f}},
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 0.25f, {0.15625f, 0.5625f}},
      {quartic, 0.5f, {2, 2, 0.75f}},
      {quartic, 0, quartic.front()},
      {quartic, 1, quartic.back()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.points.size() << " points at t " << row.t);
    auto& o = scene().CreateObject("Curve");
    auto& curve = o.AddBehaviour<game::CBezier>();
    for (Vec3 p : row.points) {
      auto& point = scene().CreateObject("Point", &o);
      point.SetPosition(p);
      curve.points.push_back(&point);
    }
    ExpectNear(curve.bezier(row.t), row.want, 1e-5f);
    scene().Destroy(o);
  }
}

}  // namespace
