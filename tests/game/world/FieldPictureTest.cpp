// What a player sees at the start: the hero at the centre of the screen over floor tiles that
// cover the whole view, whichever way it walks.
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

namespace {

class FieldPictureTest : public testing_support::TestWorld {
 protected:
  void SetUp() override {
    engine_.AddSystem(render_);
    Load("MainScene");
  }
  const engine::Texture& Picture() {
    EXPECT_TRUE(render_.CaptureFrame(frame_));
    return frame_;
  }
  static bool IsGrass(engine::Color c) { return c.g > c.r && c.g > c.b && c.g > 0.4f; }
  // Every sampled pixel away from the hero and the joystick is floor, never background.
  static void ExpectFloorEverywhere(const engine::Texture& frame) {
    int gaps = 0;
    for (int y = 0; y < frame.Height(); y += 7)
      for (int x = 0; x < frame.Width(); x += 7) {
        engine::Color c = frame.GetPixel(x, y);
        bool background = std::abs(c.r - 0.22f) < 0.02f && std::abs(c.g - 0.33f) < 0.02f &&
                          std::abs(c.b - 0.2f) < 0.02f;
        gaps += background;
      }
    EXPECT_EQ(gaps, 0) << "background shows through the floor";
  }
  // Drawing a frame at 540 x 960 costs far more than playing it: a walk plays its frames
  // undrawn, on a screen of the same size, and draws only those it looks at.
  void UndrawnFrames(int count) {
    engine_.RemoveSystem(render_);
    engine_.AddSystem(undrawn_);
    Frames(count);
    engine_.RemoveSystem(undrawn_);
    engine_.AddSystem(render_);
  }
  engine::RenderSystem render_{engine::Offscreen{540, 960}};
  engine::RenderSystem undrawn_{engine::ScreenSize{540, 960}};
  engine::Texture frame_{1, 1};
};

TEST_F(FieldPictureTest, TheHeroIsDrawnAtTheCentreOverFloorTiles) {
  HideInterface();
  Frames(2);
  const engine::Texture& frame = Picture();
  ASSERT_EQ(frame.Width(), 540);
  int heroPixels = 0;
  for (int y = 450; y < 510; ++y)
    for (int x = 240; x < 300; ++x) heroPixels += !IsGrass(frame.GetPixel(x, y));
  EXPECT_GT(heroPixels, 600) << "the cat covers the middle of the screen";
  EXPECT_TRUE(IsGrass(frame.GetPixel(40, 40)));
  EXPECT_TRUE(IsGrass(frame.GetPixel(500, 300)));
  ExpectFloorEverywhere(frame);
}

// East, north, then south-west past the start into chunks below zero, a picture every 50
// frames (about 2.4 units of walking).
TEST_F(FieldPictureTest, TheFloorNeverRunsOutWhileWalking) {
  Frames(1);
  SkipWaitingScreen();  // else the game stands paused and the hero never leaves the start
  const engine::SceneObject& hero = *scene().Find("Player");
  struct Walk {
    engine::Vec2 direction;
    int legs;
  };
  for (const Walk& walk : {Walk{{1, 0}, 12}, Walk{{0, 1}, 12}, Walk{{-1, -1}, 24}}) {
    SCOPED_TRACE(testing::Message() << "walking " << walk.direction.x << "," << walk.direction.y);
    const engine::Vec2 from = hero.Position().xy();
    engine::Input::SimulateKeyboardAxes(walk.direction);
    for (int leg = 0; leg < walk.legs; ++leg) {
      UndrawnFrames(49);
      Frames(1);
      ExpectFloorEverywhere(Picture());
    }
    EXPECT_GT(engine::Vec2::Distance(from, hero.Position().xy()), 2.2f * walk.legs)
        << "the hero walked";
  }
  EXPECT_LT(hero.Position().x, -10);
  EXPECT_LT(hero.Position().y, -10);
}

TEST_F(FieldPictureTest, TheFloorIsThereInTheFirstFrameDrawn) {
  Frames(1);
  ExpectFloorEverywhere(Picture());
}

}  // namespace
