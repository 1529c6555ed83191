// The camera: conversions between world, viewport and screen, and the planes of its view.
#include <gtest/gtest.h>

#include "engine/render/Render.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vec3;

// Checks the three components one by one, so a failure shows which axis is off. The reported line
// is this one, and the caller's SCOPED_TRACE tells which case it was. The tolerance is absolute:
// 1e-3 units in world space, 1e-3 pixels on screen.
void ExpectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

class CameraTest : public testing_support::TestWorld {
 protected:
  // A 400x800 screen, half height 5 around (10, -4): the view spans x 7.5..12.5, y -9..1.
  CameraTest() {
    engine::RegisterRenderKinds();
    // The size has to be in place before anything is converted: 400 / 800 gives an aspect of 0.5,
    // so a half height of 5 means a half width of 2.5, hence x 7.5..12.5 around 10.
    engine::Overlay::Current().SetScreenSize(400, 800);
    auto& o = scene().CreateObject("Camera");
    o.SetPosition({10, -4, -10});
    camera_ = &o.AddBehaviour<engine::Camera>();
    camera_->SetOrthographicSize(5);
  }
  // The size is set on the overlay that Current() returns, not on the fixture, so it is replaced
  // here and does not stay at 400x800 for the next test.
  ~CameraTest() override { engine::Overlay::Current().SetScreenSize(540, 960); }
  engine::Camera* camera_;
};

TEST_F(CameraTest, ConvertsBetweenWorldViewportAndScreen) {
  struct Case {
    const char* where;
    Vec3 world, viewport, screen;
  };
  // Viewport x is (world x - 7.5) / 5 and y is (world y + 9) / 10. Screen y runs downwards, 800 *
  // (1 - viewport y), and z is the depth from the camera at z -10. So (10, 6, 0) has viewport y
  // 1.5, screen y -400 and depth 10: points outside the view are not clamped.
  const Case cases[] = {
      {"centre", {10, -4, 0}, {0.5f, 0.5f, 10}, {200, 400, 10}},
      {"bottom-left corner", {7.5f, -9, 0}, {0, 0, 10}, {0, 800, 10}},
      {"top-right corner", {12.5f, 1, 0}, {1, 1, 10}, {400, 0, 10}},
      {"left edge, a layer deeper", {7.5f, -4, 5}, {0, 0.5f, 15}, {0, 400, 15}},
      {"outside, above", {10, 6, 0}, {0.5f, 1.5f, 10}, {200, -400, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ExpectNear(camera_->WorldToViewportPoint(c.world), c.viewport);
    ExpectNear(camera_->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(camera_->ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(camera_->ScreenToWorldPoint(c.screen), c.world);
  }
  // 800 pixels show 10 world units of height.
  EXPECT_FLOAT_EQ(camera_->PixelsPerUnit(), 80);
}

TEST_F(CameraTest, ARayFromTheCameraThroughAScreenEdgeLeavesThroughThatEdgesPlane) {
  // The values index the array from ViewPlanes(), so their order has to match the order of the
  // planes there.
  enum { kLeft, kRight, kBottom, kTop, kNear, kFar };
  struct Case {
    const char* edge;
    Vec3 screen;  // the middle of the edge, in the camera's plane
    int plane;
  };
  const Case cases[] = {
      {"left", {0, 400, 0}, kLeft},
      {"right", {400, 400, 0}, kRight},
      {"bottom", {200, 800, 0}, kBottom},
      {"top", {200, 0, 0}, kTop},
  };
  const auto planes = camera_->ViewPlanes();
  const Vec3 eye = camera_->Object().Position();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    const Vec3 edge = camera_->ScreenToWorldPoint(c.screen);
    // The direction keeps its length, so distances along the ray count in multiples of
    // eye-to-edge. For the left edge it is (-2.5, 0, 0), and 1 lands on x 7.5; with a unit
    // direction the hit would be at 2.5 instead.
    const engine::Ray ray{eye, edge - eye};
    // The nearest plane hit ahead is the one of that edge, exactly at the edge.
    int nearest = -1;
    float nearestEnter = 1e30f;
    for (int i = 0; i < 6; ++i) {
      float enter = 0;
      // The plane opposite lies behind the ray and the others run parallel to it, so they must
      // report no hit. The distance is compared only after a hit.
      if (planes[i].Raycast(ray, enter) && enter < nearestEnter) {
        nearest = i;
        nearestEnter = enter;
      }
    }
    EXPECT_EQ(nearest, c.plane);
    EXPECT_NEAR(nearestEnter, 1, 1e-4f);
    ExpectNear(ray.GetPoint(nearestEnter), edge);
  }
  // Along the view axis a ray runs parallel to the side planes and leaves through the far one.
  float enter = 0;
  EXPECT_FALSE(planes[kLeft].Raycast({eye, {0, 0, 1}}, enter));
  EXPECT_TRUE(planes[kFar].Raycast({eye, {0, 0, 1}}, enter));
  // Here the direction has length 1, so the value is a plain distance from the eye.
  EXPECT_NEAR(enter, engine::Camera::kFarDepth, 1e-3f);
  EXPECT_FALSE(planes[kNear].Raycast({eye, {0, 0, 1}}, enter)) << "the near plane is behind";
}

TEST_F(CameraTest, PointsInViewAreInsideEveryPlane) {
  const auto planes = camera_->ViewPlanes();
  // The planes face inwards: a negative distance to one of them puts the point outside, and a
  // point exactly on a plane still counts as inside.
  auto inside = [&](Vec3 p) {
    for (const auto& plane : planes)
      if (plane.GetDistanceToPoint(p) < 0) return false;
    return true;
  };
  EXPECT_TRUE(inside({10, -4, 0}));
  // The points sit 0.1 inside the right and top edges here, then 0.1 outside the right and bottom
  // ones. The last point is 1210 deep, which must be past the far plane.
  EXPECT_TRUE(inside({12.4f, 0.9f, 500}));
  EXPECT_FALSE(inside({12.6f, -4, 0}));
  EXPECT_FALSE(inside({10, -9.1f, 0}));
  EXPECT_FALSE(inside({10, -4, 1200}));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCamera) {
  auto& second = scene().CreateObject("Second").AddBehaviour<engine::Camera>();
  EXPECT_EQ(engine::Camera::Main(), camera_);
  camera_->SetEnabled(false);
  EXPECT_EQ(engine::Camera::Main(), &second);
  // A camera can drop out in two ways, by its own switch or through its object. Both are used
  // here, and with no camera left the answer is null.
  second.Object().SetActive(false);
  EXPECT_EQ(engine::Camera::Main(), nullptr);
  // The second camera's object is still inactive, so this one is the only candidate again.
  camera_->SetEnabled(true);
  EXPECT_EQ(engine::Camera::Main(), camera_);
}

}  // namespace
