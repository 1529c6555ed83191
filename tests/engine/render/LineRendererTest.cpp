// Line renderers drawn offscreen: a glow under a bright core in the sprites' batch, mitred joins,
// and points in world or in the object's space.
//
// The camera sees 4x4 world units on a 64x64 output: world (x, y) lands at screen
// (32 + 16x, 32 - 16y).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/PixelArt.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color32;
using engine::Vec3;

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kWhite{255, 255, 255, 255};
constexpr engine::Color kBackground{0.2f, 0.4f, 0.6f, 1};

class LineRendererTest : public testing_support::TestWorld {
 protected:
  LineRendererTest() : render_(engine::Offscreen{64, 64}) {
    engine::RegisterRenderKinds();
    engine_.AddSystem(render_);
    auto& camera = scene().CreateObject("Camera");
    camera.SetPosition({0, 0, -10});
    auto& c = camera.AddBehaviour<engine::Camera>();
    c.SetOrthographicSize(2);
    c.SetBackgroundColor(kBackground);
  }
  // The engine belongs to the base class and outlives render_, a member of this fixture. The
  // system must be taken out here, before render_ is destroyed, or the engine would be left
  // holding a dead one.
  ~LineRendererTest() override { engine_.RemoveSystem(render_); }

  engine::LineRenderer& Line(std::initializer_list<Vec3> points, Vec3 at = {}) {
    auto& o = scene().CreateObject("Line");
    o.SetPosition(at);
    auto& line = o.AddBehaviour<engine::LineRenderer>();
    // The count comes first because SetPosition fills a slot by index.
    line.SetPositionCount(static_cast<int>(points.size()));
    int i = 0;
    for (Vec3 p : points) line.SetPosition(i++, p);
    return line;
  }
  Color32 Pixel(int x, int y) {
    // A width of 0 means nothing has been captured yet: the first call runs one frame and keeps
    // the picture, and later calls read that same picture. Set the scene up completely before the
    // first call; a change made afterwards shows only once frame_ is resized to 0x0.
    if (frame_.Width() == 0) {
      Frames(1);
      EXPECT_TRUE(render_.CaptureFrame(frame_));
    }
    return frame_.GetPixel32(x, y);
  }
  static bool Near(Color32 a, Color32 b) {
    // Allows two levels of rounding per channel and ignores alpha. The channels are promoted to
    // int, so a difference may be negative before abs.
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
  }

  engine::RenderSystem render_;
  engine::Texture frame_{0, 0};
  const Color32 background_ = Color32::FromColor(kBackground);
};

TEST_F(LineRendererTest, AGlowingLineDrawsItsCoreOverItsGlowInTheSpritesBatch) {
  auto& library = engine::SpriteLibrary::Global();
  // The library is global and may still hold the name from an earlier run in the same process, so
  // the picture is added only when it is missing.
  if (!library.Find("line_test_red")) {
    engine::PixelArt art;
    art.width = art.height = 16;
    art.pixels.assign(16 * 16, kRed);
    library.Add("line_test_red", art);
  }
  auto& sprite = scene().CreateObject("Sprite");
  sprite.SetPosition({1, 1, 0});
  sprite.AddBehaviour<engine::SpriteRenderer>().SetSprite(library.Find("line_test_red"));
  // Along y = -1 (screen row 48): a core 0.25 wide (2 pixels each side) in a glow 0.75 wider.
  auto& line = Line({{-1.5f, -1}, {1.5f, -1}});
  line.SetWidth(0.25f, 0.25f);
  line.SetColors({1, 1, 1, 1}, {1, 1, 1, 1});
  // Core and glow together are 0.25 + 0.75 = 1 unit wide, 8 pixels each side of row 48. Five
  // pixels off is therefore past the core's 2 but still in the glow, and ten pixels off is
  // background.
  line.SetGlow(0.75f, {0, 1, 0, 1}, 1);

  EXPECT_TRUE(Near(Pixel(32, 48), kWhite));
  EXPECT_TRUE(Near(Pixel(32, 48 - 5), kGreen));
  EXPECT_TRUE(Near(Pixel(32, 48 + 5), kGreen));
  EXPECT_TRUE(Near(Pixel(32, 48 - 10), background_));
  EXPECT_TRUE(Near(Pixel(48, 16), kRed)) << "the sprite is drawn too";
  // The glow and its core count as one item, the sprite as the other.
  EXPECT_EQ(render_.DrawnItems(), 2);
  EXPECT_EQ(render_.DrawCalls(), 1) << "the line batches with the sprites";
}

TEST_F(LineRendererTest, ABentLineKeepsItsWidthRoundTheJoinInWorldOrObjectSpace) {
  struct Case {
    const char* what;
    bool worldSpace;
    Vec3 objectAt;
    int shiftDown;  // screen pixels the drawing moves
  };
  const Case cases[] = {
      {"world space: the object's place does not matter", true, {0, -1, 0}, 0},
      {"object space: the points move with it", false, {0, -1, 0}, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A right-angle turn up at (0.5, 0), 0.5 wide: its outer corner is at (0.75, -0.25).
    auto& line = Line({{-1, 0}, {0.5f, 0}, {0.5f, 1.5f}}, c.objectAt);
    line.SetUseWorldSpace(c.worldSpace);
    line.SetWidth(0.5f, 0.5f);
    line.SetColors({1, 0, 0, 1}, {1, 0, 0, 1});
    // Drops the picture of the previous case, so that the next Pixel() renders again. Without it
    // the second case would be checked against the first one's frame.
    frame_.Resize(0, 0);
    // In object space the object's y of -1 moves the drawing 1 unit, 16 pixels, down the screen.
    const int down = c.shiftDown;
    // Pixel (43, 35) is world (0.69, -0.19), inside the outer corner at (0.75, -0.25), which only
    // a mitred join fills. The next two lie on the middle of each arm.
    EXPECT_TRUE(Near(Pixel(43, 35 + down), kRed)) << "the outer corner is filled";
    EXPECT_TRUE(Near(Pixel(20, 32 + down), kRed));
    EXPECT_TRUE(Near(Pixel(40, 20 + down), kRed));
    // x 46 is world 0.875, beyond the outer edge at 0.75. Pixel (34, 25) is about (0.13, 0.44),
    // above the first arm's edge at y 0.25 and left of the second's at x 0.25.
    EXPECT_TRUE(Near(Pixel(46, 35 + down), background_));
    EXPECT_TRUE(Near(Pixel(34, 25 + down), background_)) << "inside the turn";
    // Both lines live in the same scene, so this one is switched off to keep it out of the next
    // case's picture.
    line.Object().SetActive(false);
  }
}

}  // namespace
