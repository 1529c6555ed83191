// Overlap queries test the exact shapes, not their bounding boxes; edges move in place; shapes
// follow the scale they were built at.
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

class PhysicsQueriesTest : public PhysicsTestWorld {};

enum class Target { Box2x2, Box2x2Turned45, Circle1, EdgeDiagonal };

struct OverlapCase {
  const char* what;
  Target target;
  bool boxQuery;  // else a circle
  Vec2 center;    // relative to the target
  Vec2 size;      // box: full size; circle: x is the radius
  float degrees;  // box query's turn
  bool hits;
};

// Every "misses" row has bounding boxes that overlap.
const OverlapCase kOverlapCases[] = {
    {"circle near a box corner", Target::Box2x2, false, {1.4f, 1.4f}, {0.5f, 0}, 0, false},
    {"circle over a box corner", Target::Box2x2, false, {1.3f, 1.3f}, {0.5f, 0}, 0, true},
    {"circle beside a turned box's corner",
     Target::Box2x2Turned45,
     false,
     {1.3f, 0},
     {0.2f, 0},
     0,
     true},
    {"circle off a turned box's face",
     Target::Box2x2Turned45,
     false,
     {1.2f, 1.2f},
     {0.2f, 0},
     0,
     false},
    {"circle beside a diagonal edge", Target::EdgeDiagonal, false, {3, 1}, {0.5f, 0}, 0, false},
    {"circle across a diagonal edge", Target::EdgeDiagonal, false, {2, 2.3f}, {0.5f, 0}, 0, true},
    {"flat box above a circle", Target::Circle1, true, {0, 2}, {4, 0.2f}, 0, false},
    {"flat box turned upright through a circle",
     Target::Circle1,
     true,
     {0, 2},
     {4, 0.2f},
     90,
     true},
    {"turned box whose corner misses a circle",
     Target::Circle1,
     true,
     {1.6f, 1.6f},
     {1, 1},
     45,
     false},
};

TEST_F(PhysicsQueriesTest, OverlapTestsTheShapesNotTheirBoundingBoxes) {
  // One target per row, far apart, so rows cannot see each other's targets.
  for (size_t i = 0; i < std::size(kOverlapCases); ++i) {
    const OverlapCase& row = kOverlapCases[i];
    const Vec2 origin{100.0f * static_cast<float>(i), 0};
    auto& o = Object(row.what, origin);
    switch (row.target) {
      case Target::Box2x2:
        Box(o, {2, 2});
        break;
      case Target::Box2x2Turned45:
        o.SetRotation(45);
        Box(o, {2, 2});
        break;
      case Target::Circle1:
        Circle(o, 1);
        break;
      case Target::EdgeDiagonal:
        o.AddBehaviour<engine::EdgeCollider>().Points = {{0, 0}, {4, 4}};
        break;
    }
  }
  for (size_t i = 0; i < std::size(kOverlapCases); ++i) {
    const OverlapCase& row = kOverlapCases[i];
    SCOPED_TRACE(row.what);
    const Vec2 at = Vec2{100.0f * static_cast<float>(i), 0} + row.center;
    std::vector<engine::Collider*> hits;
    if (row.boxQuery)
      world_.OverlapBox(at, row.size, row.degrees, hits);
    else
      world_.OverlapCircle(at, row.size.x, hits);
    EXPECT_EQ(hits.size(), row.hits ? 1u : 0u);
  }
}

TEST_F(PhysicsQueriesTest, EdgePointsMoveInPlaceOrRebuildWithANewCount) {
  auto& o = Object("Edge", {0, 0});
  auto& edge = o.AddBehaviour<engine::EdgeCollider>();
  edge.Points = {{-1, 0}, {1, 0}};
  ASSERT_EQ(Near({0, 0}, 0.1f), (Lines{"Edge"}));

  edge.SetPoints({{-1, 3}, {1, 3}});  // same count: moved at once
  EXPECT_EQ(Near({0, 0}, 0.1f), Lines{});
  EXPECT_EQ(Near({0, 3}, 0.1f), (Lines{"Edge"}));

  edge.SetPoints({{-1, 5}, {0, 5}, {1, 6}});  // a new count: rebuilt
  EXPECT_EQ(Near({0, 3}, 0.1f), Lines{});
  EXPECT_EQ(Near({0.5f, 5.5f}, 0.1f), (Lines{"Edge"}));
  EXPECT_EQ(Near({-0.5f, 5}, 0.1f), (Lines{"Edge"}));
}

TEST_F(PhysicsQueriesTest, ShapesKeepTheScaleTheyWereBuiltAtUntilRefreshed) {
  auto& parent = Object("Parent", {0, 0});
  parent.SetLocalScale({2, 2, 1});
  auto& child = Object("Child", {0, 0}, &parent);
  auto& circle = Circle(child, 0.5f);  // 1.0 at this scale
  circle.Offset = {0.5f, 0};           // 1.0 to the right at this scale
  EXPECT_EQ(Near({1.9f, 0}, 0.05f), (Lines{"Child"}));

  parent.SetLocalScale({1, 1, 1});
  EXPECT_EQ(Near({1.9f, 0}, 0.05f), (Lines{"Child"})) << "not rebuilt yet";
  circle.Refresh();
  EXPECT_EQ(Near({1.9f, 0}, 0.05f), Lines{});
  EXPECT_EQ(Near({0.95f, 0}, 0.05f), (Lines{"Child"}));
}

}  // namespace
}  // namespace physics_test
