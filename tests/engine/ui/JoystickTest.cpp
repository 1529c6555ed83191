// Joystick: grabbing, dragging, the rim, the dead zone, release, keys and pad, and its drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Overlay.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Ui.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Input;
using engine::Joystick;
using engine::Key;
using engine::Overlay;
using engine::Vec2;

// At 540 x 960 the scale is 0.5: the default stick's centre is 190 pixels above the bottom
// centre and its base is 100 pixels in radius.
constexpr Vec2 kCentre{270, 770};
constexpr float kRadiusPixels = 100;

// The fixture hands out the addresses of these two and the drawing test compares those addresses,
// so they must outlive each joystick and overlay frame that refers to them.
const engine::Sprite kBaseSprite{.name = "base"};
const engine::Sprite kKnobSprite{.name = "knob"};

// The tolerance is absolute because the expected values are rounded: a diagonal at the rim puts
// the knob at 70.7107 pixels, and the table says 70.711.
void ExpectVec(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

Vec2 QuadCentre(const engine::OverlayQuad& q) { return {q.x + q.width / 2, q.y + q.height / 2}; }

class JoystickTest : public testing_support::TestWorld {
 protected:
  // Input and Overlay are reached through statics, so a key or quad left by one test could show up
  // in the next; both ends of the fixture clear them. The screen size has to be set before the
  // first frame, as the pixel positions in this file hold only for 540 x 960.
  JoystickTest() {
    engine::RegisterUiKinds();
    Input::Reset();
    Overlay::Current().SetScreenSize(540, 960);
    Joystick& joy = scene().CreateObject("Stick").AddBehaviour<Joystick>();
    joy.BaseSprite = &kBaseSprite;
    joy.KnobSprite = &kKnobSprite;
    joy_ = joy;
    Frames(1);  // started
  }
  ~JoystickTest() override {
    Input::Reset();
    Overlay::Current().Clear();
  }

  // Dereferences without a check, so a test that destroys the fixture's stick must not call this
  // afterwards.
  Joystick& joy() { return *joy_; }
  Vec2 Axes() { return {joy().Horizontal(), joy().Vertical()}; }

  // One frame as a window runs it: the frame's events, then the frame itself.
  void FrameWith(const std::function<void()>& events) {
    events();
    Overlay::Current().Clear();  // headless nothing draws the overlay: keep just this frame's
    Frames(1);
  }
  void Press(Vec2 at) {
    FrameWith([&] {
      Input::SimulatePointerMove(at);
      Input::SimulatePointerDown(at);
    });
  }
  void DragTo(Vec2 at) {
    FrameWith([&] { Input::SimulatePointerMove(at); });
  }
  void Release() {
    FrameWith([] { Input::SimulatePointerUp(); });
  }
  // Relies on the base being drawn first and the knob second, one quad each, which holds only
  // while both sprites are set. With another number of quads it returns a point that matches no
  // expected centre, so the check fails instead of reading past the end.
  Vec2 KnobCentre() {
    const auto& quads = Overlay::Current().Quads();
    return quads.size() == 2 ? QuadCentre(quads[1]) : Vec2{-1, -1};
  }

  engine::Ref<Joystick> joy_;
};

TEST_F(JoystickTest, DraggingMovesTheKnobWithinTheRimAndSetsTheAxes) {
  // Axes are the drag divided by the 100 pixel radius with y flipped: {-30, 40} gives {-0.3,
  // -0.4}. Beyond the rim the length is cut to 1 and the direction kept. The last two rows place
  // the dead zone between 0.1 and 0.15, and show that a value past it is passed on unscaled.
  struct Case {
    const char* drag;
    Vec2 screenDelta;  // pixels, y down
    Vec2 axes;
    Vec2 knobDelta;  // pixels, y down
  };
  const Case cases[] = {
      {"right", {50, 0}, {0.5f, 0}, {50, 0}},
      {"up on screen", {0, -50}, {0, 0.5f}, {0, -50}},
      {"down-left", {-30, 40}, {-0.3f, -0.4f}, {-30, 40}},
      {"past the rim", {300, 0}, {1, 0}, {100, 0}},
      {"past the rim diagonally", {300, -300}, {0.70711f, 0.70711f}, {70.711f, -70.711f}},
      {"inside the dead zone", {10, 0}, {0, 0}, {10, 0}},  // the knob still shows the thumb
      {"just past the dead zone", {0, 15}, {0, -0.15f}, {0, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    Press(kCentre);
    DragTo(kCentre + c.screenDelta);
    EXPECT_TRUE(joy().IsDragged());
    ExpectVec(Axes(), c.axes);
    ExpectVec(KnobCentre(), kCentre + c.knobDelta);
    Release();
  }
}

TEST_F(JoystickTest, ReleasingRecentresTheKnobAndZeroesTheAxes) {
  Press(kCentre + Vec2{20, 0});  // anywhere inside the base grabs it
  // This offset is exactly 100 pixels long, so the stick is at full deflection before the release.
  DragTo(kCentre + Vec2{80, -60});
  Release();
  EXPECT_FALSE(joy().IsDragged());
  ExpectVec(Axes(), {0, 0});
  ExpectVec(KnobCentre(), kCentre);
}

TEST_F(JoystickTest, APressThatStartsOutsideTheBaseDoesNotGrabIt) {
  Press(kCentre + Vec2{kRadiusPixels + 5, 0});
  DragTo(kCentre + Vec2{50, 0});  // sliding in while held is no press inside
  EXPECT_FALSE(joy().IsDragged());
  ExpectVec(Axes(), {0, 0});
}

TEST_F(JoystickTest, AFingerKeepsTheStickByItsIdWhileAnotherFingerHoldsThePointer) {
  FrameWith([] { Input::SimulateTouchDown(1, {50, 50}); });  // holds the pointer, outside
  FrameWith([] { Input::SimulateTouchDown(2, kCentre); });
  FrameWith([] { Input::SimulateTouchMove(2, kCentre + Vec2{0, -50}); });
  ExpectVec(Axes(), {0, 0.5f});
  FrameWith([] {
    Input::SimulateTouchMove(1, kCentre + Vec2{90, 0});  // the pointer moving is not the drag
    Input::SimulateTouchUp(1);
  });
  ExpectVec(Axes(), {0, 0.5f});
  FrameWith([] { Input::SimulateTouchUp(2); });
  EXPECT_FALSE(joy().IsDragged());
  ExpectVec(Axes(), {0, 0});
}

TEST_F(JoystickTest, KeysAndGamepadSteerLikeTheWidgetWhenNoDragHoldsIt) {
  struct Case {
    std::vector<Key> keys;
    Vec2 stick;
    Vec2 axes;
  };
  const Case cases[] = {
      {{Key::D}, {}, {1, 0}},
      {{Key::Up}, {}, {0, 1}},
      {{Key::W, Key::A}, {}, {-0.70711f, 0.70711f}},  // a diagonal is no faster
      {{}, {0, -1}, {0, -1}},
      {{Key::D}, {1, 0}, {1, 0}},  // keys and pad together still reach only the rim
      {{Key::D}, {0, 1}, {0.70711f, 0.70711f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "expected (" << c.axes.x << ", " << c.axes.y << ")");
    FrameWith([&] {
      // Drops the keys of the previous case, which would otherwise add to this one.
      Input::ReleaseAll();
      for (Key k : c.keys) Input::SimulateKeyDown(k);
      Input::SimulateGamepadAxes(c.stick);
    });
    ExpectVec(Axes(), c.axes);
    // The knob follows keys and pad too. Axes point up and pixels down, hence the flipped y: {0,
    // 1} expects the knob at {270, 670}.
    ExpectVec(KnobCentre(), kCentre + Vec2{c.axes.x, -c.axes.y} * kRadiusPixels);
  }

  // With D held, a sum of both inputs would give 0.5; only a drag that replaces the keys gives
  // -0.5.
  FrameWith([] { Input::SimulateKeyDown(Key::D); });
  Press(kCentre);
  DragTo(kCentre + Vec2{-50, 0});  // a drag wins over the keys
  ExpectVec(Axes(), {-0.5f, 0});
}

TEST_F(JoystickTest, ItStaysLiveWhileTheGameIsPaused) {
  engine::Time::SetTimeScale(0);
  Press(kCentre);
  DragTo(kCentre + Vec2{0, 50});
  ExpectVec(Axes(), {0, -0.5f});
  // The time scale is global, so it is put back for whatever runs next. The checks above are
  // non-fatal, so this line is reached even when they fail.
  engine::Time::SetTimeScale(1);
}

TEST_F(JoystickTest, AReaderEarlierInTheFrameSeesThisFramesInput) {
  struct Reader : engine::Behaviour {
    engine::Ref<Joystick> joy;
    float seen = 0;
    void OnFrame() override {
      if (Joystick* j = joy.Get()) seen = j->Horizontal();
    }
  };
  // The reader's OnFrame runs before the stick's: it became active first.
  Reader& reader = scene().CreateObject("Reader").AddBehaviour<Reader>();
  // The fixture's stick became active before the reader, so it is replaced by one created later.
  // Had the new stick set its axes only in its own OnFrame, the reader would still see the 0 of
  // the press frame.
  scene().Destroy(joy().Object());
  reader.joy = scene().CreateObject("LateStick").AddBehaviour<Joystick>();
  Frames(1);
  Press(kCentre);
  DragTo(kCentre + Vec2{50, 0});
  EXPECT_FLOAT_EQ(reader.seen, 0.5f);
}

TEST_F(JoystickTest, DrawsItsSpritesOrFlatDiscsWhereSpritesAreMissing) {
  DragTo(kCentre);
  // A reference to the overlay's own list, so after the second DragTo below it shows the new
  // frame's quads.
  const auto& quads = Overlay::Current().Quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].sprite, &kBaseSprite);
  EXPECT_EQ(quads[1].sprite, &kKnobSprite);
  EXPECT_EQ(quads[0].color, joy().Color);
  EXPECT_FLOAT_EQ(quads[0].width, 2 * kRadiusPixels);
  EXPECT_FLOAT_EQ(quads[1].width, 2 * kRadiusPixels * Joystick::kKnobSizeOfBase);
  ExpectVec(QuadCentre(quads[0]), kCentre);

  joy().BaseSprite = nullptr;
  joy().KnobSprite = nullptr;
  DragTo(kCentre);
  ASSERT_GT(quads.size(), 2u);
  // Without sprites each disc is built from several plain quads, so the test measures their joint
  // extent: within 170 to 370 across, and exactly 670 to 870 down.
  float top = 1e9f, bottom = -1e9f;
  for (const auto& q : quads) {
    EXPECT_EQ(q.sprite, nullptr);
    EXPECT_GT(q.width, 0);
    EXPECT_GE(q.x, kCentre.x - kRadiusPixels - 1e-3f);
    EXPECT_LE(q.x + q.width, kCentre.x + kRadiusPixels + 1e-3f);
    top = std::min(top, q.y);
    bottom = std::max(bottom, q.y + q.height);
  }
  EXPECT_NEAR(top, kCentre.y - kRadiusPixels, 1e-3f);
  EXPECT_NEAR(bottom, kCentre.y + kRadiusPixels, 1e-3f);
  EXPECT_LT(quads.front().color.a, quads.back().color.a) << "the base is fainter than the knob";
}

TEST_F(JoystickTest, SceneDataFillsTheFieldsAndOutOfRangeValuesFallBack) {
  engine::LogCapture log;
  std::string error;
  ASSERT_TRUE(engine_.LoadSceneFromText("S", R"({"name": "S", "objects": [
    {"name": "Pad", "behaviours": [{"kind": "Joystick", "fields": {
        "BaseSprite": null, "KnobSprite": null, "Anchor": [1, 0], "Offset": [-150, 150],
        "Radius": 0, "DeadZone": 2, "Color": [1, 0, 0, 1]}}]}
  ]})",
                                        error))
      << error;
  auto* pad = scene().Find("Pad")->GetBehaviour<Joystick>();
  EXPECT_EQ(pad->Anchor, (Vec2{1, 0}));
  EXPECT_EQ(pad->Offset, (Vec2{-150, 150}));
  EXPECT_EQ(pad->Color, (engine::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(pad->Radius, Joystick::kDefaultRadius);
  // Only the range is checked, not the value fallen back to.
  EXPECT_GE(pad->DeadZone, 0);
  EXPECT_LT(pad->DeadZone, 1);
  EXPECT_TRUE(log.Contains("joystick \"Pad\": Radius"));
  EXPECT_TRUE(log.Contains("joystick \"Pad\": DeadZone"));

  Frames(1);
  // The anchor is the bottom-right corner and the offset of 150 reference pixels is 75 on this
  // screen, which gives {465, 885}. The press can grab the stick only because the radius of 0 was
  // replaced.
  const Vec2 centre{540 - 75, 960 - 75};
  Press(centre);
  DragTo(centre + Vec2{-300, 0});
  EXPECT_FLOAT_EQ(pad->Horizontal(), -1);
}

}  // namespace
