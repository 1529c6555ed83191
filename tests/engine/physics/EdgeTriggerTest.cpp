// A trigger edge moved by its points each frame (a beam sweeping over a foe): the foe hears one
// begin as the line reaches it and one end as it leaves, whichever segments touch it on the way
// and whether or not its body had come to rest; a line that shrinks to a point and grows again.
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

struct SweepCase {
  const char* name;
  int restFrames;  // frames the ball stands still before the sweep (its body falls asleep)
  bool crowd = false;
};

class PhysicsEdgeSweepTest : public PhysicsTestWorld,
                             public ::testing::WithParamInterface<SweepCase> {};

TEST_P(PhysicsEdgeSweepTest, AnEdgeSweptAcrossABallBeginsAndEndsOneTriggerContact) {
  auto& ball = Object("Ball", {0, 0});
  Body(ball).Crowd = GetParam().crowd;
  Circle(ball, 0.5f);
  Log(ball);
  auto& line = Object("Edge", {0, 0});
  auto& edge = line.AddBehaviour<engine::EdgeCollider>();
  edge.IsTrigger = true;
  Log(line);
  // Its joint passes right over the ball's centre, so both segments touch it at once.
  auto at = [](float y) { return std::vector<Vec2>{{-2, y}, {0, y}, {2, y + 0.1f}}; };
  edge.Points = at(-2);
  Frames(GetParam().restFrames);

  for (float y = -2; y <= 2; y += 0.2f) {
    edge.SetPoints(at(y));
    Frames(1);
  }
  Frames(3);

  EXPECT_EQ(ContactLog::Of("Ball"), (Lines{"TriggerBegin:Edge", "TriggerEnd:Edge"}));
  EXPECT_EQ(ContactLog::Of("Edge"), (Lines{"TriggerBegin:Ball", "TriggerEnd:Ball"}));
}

INSTANTIATE_TEST_SUITE_P(Ball, PhysicsEdgeSweepTest,
                         ::testing::Values(SweepCase{"Moving", 0}, SweepCase{"AtRest", 120},
                                           SweepCase{"CrowdBody", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A beam with nothing to aim at collapses onto one spot: no shape then, and no log line each
// frame, and it touches again once it is long again.
class PhysicsEdgeTest : public PhysicsTestWorld {};

TEST_F(PhysicsEdgeTest, ALineShrunkToAPointHasNoShapeQuietlyUntilItGrowsAgain) {
  auto& edge = Object("Edge", {0, 0}).AddBehaviour<engine::EdgeCollider>();
  edge.IsTrigger = true;
  edge.Points = {{-1, 0}, {1, 0}};
  Frames(1);
  engine::LogCapture log;
  for (float spread : {0.5f, 0.001f, 0.0f, 0.0004f, 0.001f, 0.0f}) {
    const std::vector<Vec2> points = {{-spread, 2}, {0, 2}, {spread, 2}};
    edge.SetPoints(points);
    Frames(1);
  }
  EXPECT_EQ(Near({0, 2}, 0.2f), Lines{});
  edge.SetPoints({{-1, 2}, {-0.999f, 2}, {1, 2}});  // the middle point is one with the first
  Frames(1);
  EXPECT_EQ(Near({0.5f, 2}, 0.1f), (Lines{"Edge"}));
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
}  // namespace physics_test
