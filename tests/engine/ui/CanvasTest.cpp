// Canvas: one uniform scale from the 1080 x 1920 reference, and reference rects placed on screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"
#include "tests/engine/ui/UiTestWorld.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::CanvasSpace;
using engine::RectLayout;
using engine::ScreenRect;

using testing_support::ExpectRect;

// The joystick's base: 400 reference pixels wide, centred 380 above the bottom centre.
constexpr RectLayout kBottomStick{{0.5f, 0}, {0.5f, 0.5f}, {0, 380}, {400, 400}};
// A 100 x 50 badge tucked 20 pixels into the top-right corner by its own top-right corner.
constexpr RectLayout kTopRightBadge{{1, 1}, {1, 1}, {-20, -20}, {100, 50}};

TEST(CanvasSpaceTest, ScalesUniformlySoTheReferenceAlwaysFits) {
  struct Case {
    const char* screen;
    int width, height;
    float scale;
    ScreenRect stick, badge;
  };
  const Case cases[] = {
      {"half size", 540, 960, 0.5f, {170, 670, 200, 200}, {480, 10, 50, 25}},
      {"reference", 1080, 1920, 1, {340, 1340, 400, 400}, {960, 20, 100, 50}},
      // Taller than 9:16: the width decides; the stick stays near the bottom edge.
      {"tall phone", 1080, 2400, 1, {340, 1820, 400, 400}, {960, 20, 100, 50}},
      // Landscape: the height decides, so the stick shrinks instead of leaving the screen.
      {"landscape",
       1920,
       1080,
       0.5625f,
       {847.5f, 753.75f, 225, 225},
       {1852.5f, 11.25f, 56.25f, 28.125f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const CanvasSpace space(c.width, c.height);
    EXPECT_FLOAT_EQ(space.Scale(), c.scale);
    ExpectRect(space.ToScreen(kBottomStick), c.stick);
    ExpectRect(space.ToScreen(kTopRightBadge), c.badge);
  }
}

TEST(CanvasSpaceTest, ScreenDeltasTurnIntoReferencePixelsWithYUp) {
  const CanvasSpace space(540, 960);
  const engine::Vec2 delta = space.ToReferenceDelta({10, -20});
  EXPECT_FLOAT_EQ(delta.x, 20);
  EXPECT_FLOAT_EQ(delta.y, 40);
}

TEST(CanvasSpaceTest, ScreensAndReferencesWithoutAreaStillGiveAUsableScale) {
  const CanvasSpace minimised(0, 0);
  EXPECT_GT(minimised.Scale(), 0);
  EXPECT_TRUE(std::isfinite(minimised.ToReferenceDelta({1, 1}).x));
  EXPECT_FLOAT_EQ(CanvasSpace(540, 960, {0, -5}).Scale(), 0.5f);
}

class CanvasTest : public testing_support::TestWorld {
 protected:
  CanvasTest() {
    engine::RegisterUiKinds();
    engine::Overlay::Current().SetScreenSize(540, 960);
  }
};

TEST_F(CanvasTest, WidgetsUseTheNearestCanvasAboveThemAndTheDefaultWithoutOne) {
  std::string error;
  engine::LogCapture log;
  ASSERT_TRUE(engine_.LoadSceneFromText("S", R"({"name": "S", "objects": [
    {"name": "Hud", "behaviours": [{"kind": "Canvas",
        "fields": {"ReferenceWidth": 720, "ReferenceHeight": 1280}}],
     "children": [{"name": "Widget"}]},
    {"name": "Broken", "behaviours": [{"kind": "Canvas", "fields": {"ReferenceWidth": 0}}]},
    {"name": "Loose"}
  ]})",
                                        error))
      << error;
  EXPECT_FLOAT_EQ(engine::Canvas::SpaceFor(*scene().Find("Widget")).Scale(), 0.75f);
  EXPECT_FLOAT_EQ(engine::Canvas::SpaceFor(*scene().Find("Loose")).Scale(), 0.5f);
  EXPECT_FLOAT_EQ(engine::Canvas::SpaceFor(*scene().Find("Broken")).Scale(), 0.5f);
  EXPECT_TRUE(log.Contains("canvas \"Broken\""));
}

}  // namespace
