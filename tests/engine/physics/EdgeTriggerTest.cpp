// A trigger edge moved by its points each frame (a beam sweeping over a foe): the foe hears one
// begin as the line reaches it and one end as it leaves, whichever segments touch it on the way
// and whether or not its body had come to rest.
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

struct SweepCase {
  const char* name;
  int restFrames;  // frames the ball stands still before the sweep (its body falls asleep)
};

class PhysicsEdgeSweepTest : public PhysicsTestWorld,
                             public ::testing::WithParamInterface<SweepCase> {};

TEST_P(PhysicsEdgeSweepTest, AnEdgeSweptAcrossABallBeginsAndEndsOneTriggerContact) {
  auto& ball = Object("Ball", {0, 0});
  Body(ball);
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
                         ::testing::Values(SweepCase{"Moving", 0}, SweepCase{"AtRest", 120}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
