// Drawing: images (flat, filled, nine-slice) and texts (wrapped, aligned) go to the overlay in
// hierarchy order; hidden subtrees cost nothing; buttons tint their image; the joystick stays
// under a dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/PixelArt.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using engine::Color;
using engine::Overlay;
using engine::OverlayQuad;
using engine::ScreenRect;
using engine::Vec2;
using testing_support::ExpectRect;

const std::vector<OverlayQuad>& Quads() { return Overlay::Current().Quads(); }

// The box around every quad.
ScreenRect Bounds(const std::vector<OverlayQuad>& quads) {
  if (quads.empty()) return {};
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (const OverlayQuad& q : quads) {
    left = std::min(left, q.x), top = std::min(top, q.y);
    right = std::max(right, q.x + q.width), bottom = std::max(bottom, q.y + q.height);
  }
  return {left, top, right - left, bottom - top};
}

// One widget 400 x 200 units (200 x 100 pixels) with its top-left corner at (20, 40) pixels.
constexpr const char* kOneWidget = R"({"name": "Ui", "objects": [
  {"name": "Canvas", "behaviours": [{"kind": "Canvas"}], "children": [
    {"name": "Widget", "behaviours": [{"kind": "RectTransform", "fields": {
        "AnchorMin": [0, 1], "AnchorMax": [0, 1], "Pivot": [0, 1],
        "AnchoredPosition": [40, -80], "SizeDelta": [400, 200]}}]}]}
]})";

class WidgetDrawingTest : public testing_support::UiTestWorld {
 protected:
  engine::Image& AddImage() {
    LoadText(kOneWidget);
    return Get("Widget").AddBehaviour<engine::Image>();
  }
  engine::Text& AddText(const char* words) {
    LoadText(kOneWidget);
    auto& text = Get("Widget").AddBehaviour<engine::Text>();
    text.text = words;
    return text;
  }
};

TEST_F(WidgetDrawingTest, AFilledImageDrawsItsShareFromTheLeft) {
  struct Case {
    float fill;
    float width;  // pixels; 0: nothing drawn
  };
  const Case cases[] = {{1, 200}, {0.25f, 50}, {0, 0}, {1.5f, 200}, {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    engine::Image& bar = AddImage();
    bar.type = "Filled";
    bar.fillAmount = c.fill;
    Frame();
    if (c.width == 0) {
      EXPECT_TRUE(Quads().empty());
      continue;
    }
    ASSERT_EQ(Quads().size(), 1u);
    ExpectRect({Quads()[0].x, Quads()[0].y, Quads()[0].width, Quads()[0].height},
               {20, 40, c.width, 100});
  }
}

TEST_F(WidgetDrawingTest, AFilledSpriteIsCutNotSqueezed) {
  engine::SpriteLibrary library;
  engine::PixelArt art;
  art.width = 8, art.height = 4;
  art.pixels.assign(32, engine::Color32{255, 255, 255, 255});
  engine::Image& bar = AddImage();
  bar.sprite = library.Add("bar", art);
  bar.type = "Filled";
  bar.fillAmount = 0.5f;
  Frame();
  ASSERT_EQ(Quads().size(), 1u);
  const OverlayQuad& q = Quads()[0];
  ASSERT_NE(q.texture, nullptr);
  EXPECT_FLOAT_EQ(q.u1 - q.u0, 4);  // half the sprite's 8 pixels across, under half the bar
  EXPECT_FLOAT_EQ(q.v1 - q.v0, 4);
}

TEST_F(WidgetDrawingTest, ASlicedPanelKeepsItsCornersAndStretchesTheRest) {
  engine::SpriteLibrary library;
  engine::PixelArt art;
  art.width = art.height = 12;
  art.pixels.assign(144, engine::Color32{255, 255, 255, 255});
  engine::Image& panel = AddImage();
  panel.sprite = library.Add("panel", art);  // 16 pixels per unit: a sprite pixel is 6.25 units
  panel.type = "Sliced";
  panel.border = {4, 4};
  Frame();
  ASSERT_EQ(Quads().size(), 9u);
  // Corners: 4 sprite pixels = 25 units = 12.5 screen pixels, whatever the panel's size.
  const OverlayQuad& topLeft = Quads()[0];
  ExpectRect({topLeft.x, topLeft.y, topLeft.width, topLeft.height}, {20, 40, 12.5f, 12.5f});
  EXPECT_FLOAT_EQ(topLeft.u1 - topLeft.u0, 4);
  const OverlayQuad& middle = Quads()[4];
  ExpectRect({middle.x, middle.y, middle.width, middle.height}, {32.5f, 52.5f, 175, 75});
  EXPECT_FLOAT_EQ(middle.u1 - middle.u0, 4);
  ExpectRect(Bounds(Quads()), {20, 40, 200, 100});

  panel.pixelsPerUnitMultiplier = 10;  // corners of 125 pixels do not fit: they meet instead
  Frame();
  ExpectRect(Bounds(Quads()), {20, 40, 200, 100});
  EXPECT_FLOAT_EQ(Quads()[0].width, 100);
  EXPECT_FLOAT_EQ(Quads()[0].height, 50);
}

TEST_F(WidgetDrawingTest, TextWrapsAtSpacesToTheWidthOfItsRectangle) {
  constexpr const char* kWords = "고양이가 나선을 그리며 주변을 돈다 and more words to wrap";
  engine::Text& text = AddText(kWords);
  text.FontSize = 40;  // 20 pixels a line
  text.alignment = "UpperLeft";
  text.wrap = false;
  Frame();
  const ScreenRect oneLine = Bounds(Quads());
  EXPECT_GT(oneLine.width, 200);  // far wider than the rectangle
  EXPECT_LT(oneLine.height, 25);

  text.wrap = true;
  Frame();
  const ScreenRect wrapped = Bounds(Quads());
  EXPECT_GE(wrapped.x, 20 - 1e-3f);
  EXPECT_LE(wrapped.x + wrapped.width, 220 + 1e-3f);
  EXPECT_GT(wrapped.height, 40);  // at least three lines of 20 pixels
  EXPECT_GE(wrapped.y, 40 - 1e-3f);

  text.text = "Supercalifragilisticexpialidocious";  // one word wider than the rectangle
  Frame();
  EXPECT_GT(Bounds(Quads()).width, 200);
  EXPECT_LT(Bounds(Quads()).height, 25);  // kept whole on one line
}

TEST_F(WidgetDrawingTest, TextSitsInItsRectangleByItsAlignment) {
  struct Case {
    const char* alignment;
    float across, down;  // where the block's centre sits: fractions of the rectangle
  };
  const Case cases[] = {{"UpperLeft", 0, 0},  {"Upper", 0.5f, 0},     {"UpperRight", 1, 0},
                        {"Left", 0, 0.5f},    {"Center", 0.5f, 0.5f}, {"MiddleCenter", 0.5f, 0.5f},
                        {"LowerRight", 1, 1}, {"Lower", 0.5f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    engine::Text& text = AddText("Lv. 12");
    text.FontSize = 40;
    text.alignment = c.alignment;
    Frame();
    const ScreenRect block = Bounds(Quads());
    // The block touches the named edges (within a letter's side bearing and the line's gaps).
    const float spareX = 200 - block.width, spareY = 100 - block.height;
    EXPECT_NEAR(block.x - 20, spareX * c.across, 4);
    EXPECT_NEAR(block.y - 40, spareY * c.down, 8);
  }
}

TEST_F(WidgetDrawingTest, OutlinedTextDrawsItsRimBeforeItsLetters) {
  engine::Text& text = AddText("7");
  text.outlineWidth = 4;
  text.outlineColor = {0, 0, 0, 1};
  text.color = {1, 1, 1, 1};
  Frame();
  ASSERT_EQ(Quads().size(), 9u);  // eight copies of the rim, then the letter
  EXPECT_EQ(Quads()[0].color, (Color{0, 0, 0, 1}));
  EXPECT_EQ(Quads()[8].color, (Color{1, 1, 1, 1}));
}

class KitSceneDrawingTest : public testing_support::UiTestWorld {
 protected:
  KitSceneDrawingTest() : UiTestWorld(PAWSTORM_FIXTURES_DIR "/assets") {
    Load("InterfaceKit");
    Frame();
  }
  engine::SceneObject& Dialog() { return Get("Dialog"); }
  // Index of the first quad drawn over the rectangle's centre with the colour, or -1.
  static int FirstQuadAt(Vec2 at, Color color) {
    for (size_t i = 0; i < Quads().size(); ++i) {
      const OverlayQuad& q = Quads()[i];
      if (q.color == color && ScreenRect{q.x, q.y, q.width, q.height}.Contains(at))
        return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_F(KitSceneDrawingTest, AHiddenDialogSubmitsNothingAndAnOpenOneDrawsOverTheJoystick) {
  const size_t hudOnly = Quads().size();
  EXPECT_GT(hudOnly, 0u);
  Frame([&] { Dialog().SetActive(true); });
  const size_t withDialog = Quads().size();
  EXPECT_GT(withDialog, hudOnly + 3);
  // The joystick (first in the tree) is drawn before the dialog's backdrop covers it.
  const Vec2 stick{270, 770};
  const int knob = FirstQuadAt(stick, engine::Joystick{}.Color);
  const int backdrop = FirstQuadAt(stick, Color{0, 0, 0, 0.6f});
  ASSERT_GE(knob, 0);
  ASSERT_GE(backdrop, 0);
  EXPECT_LT(knob, backdrop);
  Frame([&] { Dialog().SetActive(false); });
  EXPECT_EQ(Quads().size(), hudOnly);
  ScreenRect gone;
  EXPECT_FALSE(engine::UiRects::ScreenRectOf(Dialog(), gone));
}

TEST_F(KitSceneDrawingTest, AButtonTintsItsImageHeldAndDisabled) {
  engine::Button& pause = ButtonOf("PauseButton");
  pause.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  pause.disabledColor = {0.25f, 0.25f, 0.25f, 0.5f};
  Wait(0.3f);
  const Vec2 at = CentreOf("PauseButton");
  const Color image{1, 1, 1, 0.9f};
  EXPECT_GE(FirstQuadAt(at, image), 0);
  Press(at);
  EXPECT_GE(FirstQuadAt(at, Color{0.5f, 0.5f, 0.5f, 0.9f}), 0);
  MoveTo({270, 480});  // slid off: not held any more, though still pressed
  EXPECT_GE(FirstQuadAt(at, image), 0);
  Release();
  Frame([&] { pause.interactable = false; });
  EXPECT_GE(FirstQuadAt(at, Color{0.25f, 0.25f, 0.25f, 0.45f}), 0);
}

}  // namespace
