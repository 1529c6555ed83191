// Layout: rectangles from anchors, pivot, position and size; the canvas's root rectangle (the
// screen less its safe area); objects without a rectangle; scale; the layout groups.
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using engine::CanvasRect;
using engine::RectTransform;
using engine::ScreenRect;
using engine::Vec2;
using testing_support::ExpectCanvasRect;
using testing_support::ExpectRect;

// Checks Place on its own, with no scene or frame. Rectangles here have y going up from the
// parent's bottom edge: in the top-right case the top is 200 + 500 - 20 = 680, so a 50-high
// rectangle starts at 630.
TEST(RectTransformTest, PlacesItsRectangleFromAnchorsPivotPositionAndSize) {
  // An origin off zero and unequal sides make a dropped offset or swapped axes show up in the
  // results.
  const CanvasRect parent{100, 200, 1000, 500};
  struct Case {
    const char* layout;
    // The "stretched across, moved" case traced along x: the width is 1000 - 200 = 800, the pivot
    // sits a quarter of the way between the anchors at 100 + 250, plus 50 gives 400, and the left
    // edge is 400 - 0.25 * 800 = 200.
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    CanvasRect expected;
  };
  // Anchors min, max, pivot, anchored position, size delta; the rectangle they give.
  // clang-format off
  const Case cases[] = {
      {"anchors together at the centre",
       {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {550, 425, 100, 50}},
      {"moved from the centre",
       {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 50}, {580, 405, 100, 50}},
      {"top-right corner, pivot on its own top-right",
       {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}, {980, 630, 100, 50}},
      {"bottom-left corner, pivot on its own bottom-left",
       {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50}, {110, 210, 100, 50}},
      {"pivot off the rectangle",
       {0.5f, 0.5f}, {0.5f, 0.5f}, {2, 0}, {0, 0}, {100, 50}, {400, 450, 100, 50}},
      {"anchors apart: fills the parent",
       {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 1000, 500}},
      {"stretch with a negative size: an inset of 40 and 20",
       {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -40}, {140, 220, 920, 460}},
      {"stretched across the top, 100 high",
       {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 100}, {100, 590, 1000, 100}},
      {"stretched across, moved: the size taken off around the pivot",
       {0, 0.5f}, {1, 0.5f}, {0.25f, 0.5f}, {50, 0}, {-200, 60}, {200, 420, 800, 60}},
      {"the right half",
       {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {600, 200, 500, 500}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    // A new transform for each case, so no field carries over from the one before.
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.sizeDelta;
    ExpectCanvasRect(rt.Place(parent), c.expected);
  }
}

// Each test builds its own fixture, which puts the screen back to 540 x 960 whatever sizes another
// test has set.
class LayoutTest : public testing_support::UiTestWorld {};

// The panel is inset by 40 units on every side. Filler has no RectTransform, and BadgeDot has no
// scale of its own, so any shrinking it shows comes from Badge.
constexpr const char* kNested = R"({"name": "Ui", "objects": [
  {"name": "Canvas", "behaviours": [{"kind": "Canvas"}], "children": [
    {"name": "Panel", "behaviours": [{"kind": "RectTransform", "fields": {
        "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [-80, -80]}}],
     "children": [
      {"name": "Filler"},
      {"name": "Badge", "scale": [0.5, 0.5, 1], "behaviours": [{"kind": "RectTransform", "fields": {
          "AnchorMin": [1, 1], "AnchorMax": [1, 1], "Pivot": [1, 1], "SizeDelta": [200, 100]}}],
       "children": [{"name": "BadgeDot", "behaviours": [{"kind": "RectTransform", "fields": {
          "AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0], "SizeDelta": [40, 40]}}]}]}]}]}
]})";

TEST_F(LayoutTest, TheRootIsTheScreenInCanvasUnitsAndChildrenNestInTheirParents) {
  LoadText(kNested);
  // A frame has to run between loading and RectOf, which reports a failure for an object without a
  // drawn rectangle.
  Frame();
  ExpectRect(RectOf("Canvas"), {0, 0, 540, 960});
  ExpectRect(RectOf("Panel"), {20, 20, 500, 920});
  ExpectRect(RectOf("Filler"), {20, 20, 500, 920});  // no rectangle of its own: its parent's
  // Half size about its top-right pivot, which stays in the corner; what is on it shrinks too.
  ExpectRect(RectOf("Badge"), {470, 20, 50, 25});
  // 40 units at half scale and half a pixel per unit are 10 pixels. Screen y goes down, so the
  // badge's bottom-left corner puts the dot at 20 + 25 - 10 = 35.
  ExpectRect(RectOf("BadgeDot"), {470, 35, 10, 10});
  CanvasRect canvasUnits;
  ASSERT_TRUE(engine::UiRects::CanvasRectOf(Get("Panel"), canvasUnits));
  // The same panel before conversion to pixels: 1080 x 1920 units less 80 each way.
  ExpectCanvasRect(canvasUnits, {40, 40, 1000, 1840});
}

TEST_F(LayoutTest, TheRootFollowsTheScreenAndKeepsOutOfItsSafeArea) {
  struct Case {
    const char* screen;
    int width, height;
    // In screen pixels, not canvas units: with 60 off the top and 30 off the bottom, the panel is
    // 960 - 90 - 40 = 830 high.
    engine::SafeInsets safe;
    ScreenRect panel;
  };
  // The scale comes from the full screen width, not the safe part. With rounded sides it stays at
  // half a pixel per unit, so the panel is 540 - 32 - 40 = 468 wide.
  const Case cases[] = {
      {"portrait", 540, 960, {}, {20, 20, 500, 920}},
      // A taller phone: the width sets the scale, the spare height goes to the panel.
      {"tall phone", 1080, 2400, {}, {40, 40, 1000, 2320}},
      {"a notch and a home bar", 540, 960, {0, 60, 0, 30}, {20, 80, 500, 830}},
      {"rounded sides", 540, 960, {16, 0, 16, 0}, {36, 20, 468, 920}},
  };
  // Loaded once, so the canvas already on screen has to follow each change of size.
  LoadText(kNested);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    engine::Overlay::Current().SetScreenSize(c.width, c.height);
    // Set for every case, empty insets included, or the previous case's would remain.
    engine::Overlay::Current().SetSafeArea(c.safe);
    Frame();
    ExpectRect(RectOf("Panel"), c.panel);
  }
}

// Hidden sits between A and B to show that an inactive child takes neither room nor spacing. B's
// corner pivot must not shift where a group puts it, and C's height comes from its anchors: 400 -
// 200 = 200 units.
constexpr const char* kGroups = R"({"name": "Ui", "objects": [
  {"name": "Canvas", "behaviours": [{"kind": "Canvas"}], "children": [
    {"name": "Group", "behaviours": [{"kind": "RectTransform", "fields": {
        "AnchorMin": [0, 1], "AnchorMax": [0, 1], "Pivot": [0, 1], "SizeDelta": [1000, 400]}}],
     "children": [
      {"name": "A", "behaviours": [{"kind": "RectTransform", "fields": {"SizeDelta": [100, 100]}}]},
      {"name": "Hidden", "active": false, "behaviours": [{"kind": "RectTransform"}]},
      {"name": "B", "behaviours": [{"kind": "RectTransform", "fields": {
          "SizeDelta": [200, 60], "Pivot": [0, 0]}}]},
      {"name": "C", "behaviours": [{"kind": "RectTransform", "fields": {
          "AnchorMin": [0, 0], "AnchorMax": [0, 1], "SizeDelta": [100, -200]}}]}]}]}
]})";

// Screen pixels of A, B and C for a group on the top-left 1000 x 400 units (500 x 200 pixels).
struct GroupCase {
  const char* group;
  // Adds the group under test to the freshly loaded object and sets its fields, in canvas units.
  std::function<void(engine::SceneObject&)> add;
  ScreenRect a, b, c;
};

TEST_F(LayoutTest, LayoutGroupsPlaceTheirActiveChildrenInOrder) {
  const GroupCase cases[] = {
      {"row: left to right, centred down, sizes kept (C's stretch becomes its size)",
       [](engine::SceneObject& o) {
         auto& g = o.AddBehaviour<engine::HorizontalLayoutGroup>();
         g.spacing = 20;
         // Starts A at 5 pixels. B follows at 5 + 50 + 10 = 65 and C at 65 + 100 + 10 = 175.
         g.padding = {10, 0};
       },
       {5, 75, 50, 50},
       {65, 85, 100, 30},
       {175, 50, 50, 100}},
      {"row, centred",
       [](engine::SceneObject& o) {
         auto& g = o.AddBehaviour<engine::HorizontalLayoutGroup>();
         g.spacing = 20;
         // Children and gaps take 100 + 20 + 200 + 20 + 100 = 440 units, so the row starts at
         // (1000 - 440) / 2 = 280 units, or 140 pixels.
         g.childAlignment = "Center";
       },
       {140, 75, 50, 50},
       {200, 85, 100, 30},
       {310, 50, 50, 100}},
      {"column: top to bottom, centred across",
       [](engine::SceneObject& o) {
         auto& g = o.AddBehaviour<engine::VerticalLayoutGroup>();
         g.spacing = 10;
         // The second number is the vertical padding: 20 units put A 10 pixels down.
         g.padding = {0, 20};
       },
       {225, 10, 50, 50},
       {200, 65, 100, 30},
       {225, 100, 50, 100}},
      {"column from the bottom right",
       [](engine::SceneObject& o) {
         auto& g = o.AddBehaviour<engine::VerticalLayoutGroup>();
         // The order stays top to bottom; the block as a whole moves down. It is 360 units high in
         // 400, which leaves 20 pixels above A.
         g.childAlignment = "LowerRight";
       },
       {450, 20, 50, 50},
       {400, 70, 100, 30},
       {450, 100, 50, 100}},
      {"grid of two columns: cells of 300 x 150, 20 apart",
       [](engine::SceneObject& o) {
         auto& g = o.AddBehaviour<engine::GridLayoutGroup>();
         // The cell replaces each child's own size, so A, B and C all come out at 150 x 75 pixels.
         g.cellSize = {300, 150};
         g.spacing = {20, 20};
         g.padding = {10, 10};
         // Three cells would fit across the 1000 units, so it is this count that sends C to the
         // second row, at 5 + 75 + 10 = 90 pixels.
         g.constraintCount = 2;
       },
       {5, 5, 150, 75},
       {165, 5, 150, 75},
       {5, 90, 150, 75}},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.group);
    // Loaded again for each case, so that groups do not pile up on one object.
    LoadText(kGroups);
    c.add(Get("Group"));
    Frame();
    ExpectRect(RectOf("A"), c.a);
    ExpectRect(RectOf("B"), c.b);
    ExpectRect(RectOf("C"), c.c);
  }
}

TEST_F(LayoutTest, AGroupReflowsWhenAChildComesOrGoesInTheSameFrame) {
  LoadText(kGroups);
  Get("Group").AddBehaviour<engine::HorizontalLayoutGroup>();
  Frame();
  // Kept as a number, since the next frame lays the row out again.
  const float bLeft = RectOf("B").x;
  // The callback runs before the frame's own work, so the layout of that same frame must already
  // leave A out.
  Frame([&] { scene().Find("A")->SetActive(false); });
  // A is 100 units, 50 pixels, wide and the group has no spacing set; a gap would add to the
  // shift.
  EXPECT_NEAR(RectOf("B").x, bLeft - 50, 1e-3f);  // B takes A's place in the frame A left
}

}  // namespace
