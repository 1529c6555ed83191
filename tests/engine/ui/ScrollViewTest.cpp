// ScrollView: the normalized position, 1:1 drags with their calls, elastic ends, inertia, buttons
// inside the view, and the view cutting away what lies outside it. The view is a carousel of
// eight items 1000 units apart, 1000 x 600 units (500 x 300 pixels at (20, 330)).
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using engine::ScrollView;
using engine::Vec2;

constexpr const char* kCarousel = R"({"name": "Ui", "objects": [
  {"name": "Canvas", "behaviours": [{"kind": "Canvas"}], "children": [
    {"name": "Shop", "behaviours": [
      {"kind": "RectTransform", "fields": {"SizeDelta": [1000, 600]}},
      {"kind": "Image", "fields": {"Color": [0.1, 0.1, 0.1, 1]}},
      {"kind": "ScrollView", "fields": {"Vertical": false, "Content": {"object": "Canvas/Shop/Content"}}}],
     "children": [
      {"name": "Content", "behaviours": [
        {"kind": "RectTransform", "fields": {"AnchorMin": [0, 0.5], "AnchorMax": [0, 0.5], "Pivot": [0, 0.5], "SizeDelta": [8000, 600]}},
        {"kind": "HorizontalLayoutGroup"}],
       "children": [
        {"name": "Item0", "behaviours": [{"kind": "RectTransform", "fields": {"SizeDelta": [1000, 600]}}, {"kind": "Image", "fields": {"Color": [1, 0, 0, 1]}}],
         "children": [{"name": "Buy", "behaviours": [{"kind": "RectTransform", "fields": {"SizeDelta": [400, 200]}}, {"kind": "Image"}, {"kind": "Button"}]}]},
        {"name": "Item1", "behaviours": [{"kind": "RectTransform", "fields": {"SizeDelta": [1000, 600]}}, {"kind": "Image", "fields": {"Color": [0, 1, 0, 1]}}]},
        {"name": "Item2", "behaviours": [{"kind": "RectTransform", "fields": {"SizeDelta": [1000, 600]}}, {"kind": "Image"}]},
        {"name": "Item3", "behaviours": [{"kind": "RectTransform", "fields": {"SizeDelta": [1000, 600]}}, {"kind": "Image"}]},
        {"name": "Item4", "behaviours": [{"kind": "RectTransform", "fields": {"SizeDelta": [1000, 600]}}, {"kind": "Image"}]},
        {"name": "Item5", "behaviours": [{"kind": "RectTransform", "fields": {"SizeDelta": [1000, 600]}}, {"kind": "Image"}]},
        {"name": "Item6", "behaviours": [{"kind": "RectTransform", "fields": {"SizeDelta": [1000, 600]}}, {"kind": "Image"}]},
        {"name": "Item7", "behaviours": [{"kind": "RectTransform", "fields": {"SizeDelta": [1000, 600]}}, {"kind": "Image"}]}]}]}]}
]})";

constexpr Vec2 kViewCentre{270, 480};

// Counts the drag calls on the view's object; may snap the view as the drag ends.
struct DragRecorder : engine::Behaviour {
  int begins = 0, drags = 0, ends = 0;
  float snapTo = -1;  // a normalized position to set on drag end; -1: none
  void OnBeginDrag() override { ++begins; }
  void OnDrag() override { ++drags; }
  void OnEndDrag() override {
    ++ends;
    if (snapTo >= 0) GetBehaviour<ScrollView>()->SetHorizontalNormalizedPosition(snapTo);
  }
};

class ScrollViewTest : public testing_support::UiTestWorld {
 protected:
  ScrollViewTest() {
    LoadText(kCarousel);
    recorder_ = Get("Shop").AddBehaviour<DragRecorder>();
  }
  void Loaded() { Wait(0.3f); }
  ScrollView& View() { return *Get("Shop").GetBehaviour<ScrollView>(); }
  DragRecorder& Recorder() { return *recorder_; }
  float ContentX() {
    return Get("Content").GetBehaviour<engine::RectTransform>()->anchoredPosition.x;
  }
  // A drag from the view's centre by `pixels` in `steps` frames, then let go (or not).
  void Drag(Vec2 pixels, int steps, bool letGo = true) {
    Press(kViewCentre);
    for (int i = 1; i <= steps; ++i) MoveTo(kViewCentre + pixels * (static_cast<float>(i) / steps));
    if (letGo) Release();
  }

  engine::Ref<DragRecorder> recorder_;
};

TEST_F(ScrollViewTest, TheNormalizedPositionMapsLinearlyOntoTheContentsOffset) {
  View().SetHorizontalNormalizedPosition(3.0f / 7);  // before the first layout: kept for it
  Loaded();
  EXPECT_NEAR(ContentX(), -3000, 1e-2f);
  struct Case {
    float contentX, normalized;
  };
  const Case cases[] = {{0, 0}, {-1000, 1.0f / 7}, {-3500, 0.5f}, {-7000, 1}, {-6000, 6.0f / 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contentX);
    View().SetHorizontalNormalizedPosition(c.normalized);
    EXPECT_NEAR(ContentX(), c.contentX, 1e-2f);
    Frame();
    EXPECT_NEAR(ContentX(), c.contentX, 1e-2f);  // at rest: nothing moves it
    EXPECT_NEAR(View().HorizontalNormalizedPosition(), c.normalized, 1e-5f);
  }
  EXPECT_FLOAT_EQ(View().VerticalNormalizedPosition(), 0);  // the content is no taller
}

TEST_F(ScrollViewTest, ADragMovesTheContentOneToOneAndDeliversItsCalls) {
  Loaded();
  View().inertia = false;
  Drag({-100, 0}, 4, /*letGo=*/false);  // 100 pixels: 200 canvas units
  EXPECT_NEAR(ContentX(), -200, 1e-3f);
  EXPECT_EQ(Recorder().begins, 1);
  EXPECT_EQ(Recorder().drags, 4);
  EXPECT_EQ(Recorder().ends, 0);
  MoveTo(kViewCentre + Vec2{-100, 40});  // across the axis: no vertical scrolling
  EXPECT_NEAR(ContentX(), -200, 1e-3f);
  Release();
  EXPECT_EQ(Recorder().ends, 1);
  Wait(0.5f);
  EXPECT_NEAR(ContentX(), -200, 1e-3f);  // without inertia it stays where it was let go
}

TEST_F(ScrollViewTest, APressThatBarelyMovesIsNoDrag) {
  Loaded();
  Press(kViewCentre);
  MoveTo(kViewCentre + Vec2{-5, 0});  // 10 units: under the threshold
  Release();
  EXPECT_EQ(Recorder().begins, 0);
  EXPECT_EQ(Recorder().ends, 0);
  EXPECT_FLOAT_EQ(ContentX(), 0);
}

TEST_F(ScrollViewTest, PastAnEndTheContentStretchesAndSpringsBackUnlessClamped) {
  for (bool elastic : {true, false}) {
    SCOPED_TRACE(elastic ? "elastic" : "clamped");
    View().elastic = elastic;
    View().SetHorizontalNormalizedPosition(0);
    Loaded();
    Drag({150, 0}, 3, /*letGo=*/false);  // 300 units before the first item
    if (elastic) {
      EXPECT_GT(ContentX(), 50);
      EXPECT_LT(ContentX(), 300);  // it gives less and less
    } else {
      EXPECT_FLOAT_EQ(ContentX(), 0);
    }
    Release();
    Wait(1);
    EXPECT_NEAR(ContentX(), 0, 0.5f);
    EXPECT_EQ(View().Velocity().x, 0);
  }
}

TEST_F(ScrollViewTest, AFlingKeepsGoingAndSlowsDownUnlessInertiaIsOff) {
  for (bool inertia : {true, false}) {
    SCOPED_TRACE(inertia ? "inertia" : "none");
    View().inertia = inertia;
    View().SetHorizontalNormalizedPosition(0);
    Loaded();
    Drag({-200, 0}, 4);  // 400 units in four frames: 6000 units a second
    const float letGo = ContentX();
    Wait(0.2f);
    const float firstStretch = letGo - ContentX();
    Wait(1);
    const float before = ContentX();
    Wait(0.2f);
    const float laterStretch = before - ContentX();
    if (!inertia) {
      EXPECT_FLOAT_EQ(firstStretch, 0);
      EXPECT_FLOAT_EQ(ContentX(), letGo);
      continue;
    }
    EXPECT_GT(firstStretch, 200);  // it kept going
    EXPECT_GT(laterStretch, 0);
    EXPECT_LT(laterStretch, firstStretch / 2);  // slower and slower
    Wait(5);
    EXPECT_EQ(View().Velocity().x, 0);  // and at last stopped
    EXPECT_GE(ContentX(), -7000 - 0.5f);
  }
}

TEST_F(ScrollViewTest, ABehaviourThatSetsThePositionOnDragEndTakesOverFromTheFling) {
  Recorder().snapTo = 2.0f / 7;
  Loaded();
  Drag({-200, 0}, 4);
  EXPECT_EQ(Recorder().ends, 1);
  Wait(1);
  EXPECT_NEAR(ContentX(), -2000, 1e-2f);
}

TEST_F(ScrollViewTest, AButtonInTheViewClicksOnATapAndNotWhenTheViewIsDragged) {
  Loaded();
  int& buys = Clicks("Buy");
  const Vec2 buy = CentreOf("Buy");
  Tap(buy);
  EXPECT_EQ(buys, 1);
  Press(buy);
  MoveTo(buy + Vec2{-60, 0});
  MoveTo(buy);  // back where it began: still a drag, not a click
  Release();
  EXPECT_EQ(buys, 1);
  EXPECT_EQ(Recorder().ends, 1);
}

TEST_F(ScrollViewTest, TheViewCutsAwayWhatLiesOutsideIt) {
  View().SetHorizontalNormalizedPosition(0.5f / 7);  // half of item 0, half of item 1
  Loaded();
  const engine::ScreenRect view = RectOf("Shop");
  int items = 0;
  const auto& quads = engine::Overlay::Current().Quads();
  for (const engine::OverlayQuad& q : quads) {
    EXPECT_GE(q.x, view.x - 1e-3f);
    EXPECT_LE(q.x + q.width, view.x + view.width + 1e-3f);
    if (q.color.a == 1 && (q.color.r == 1) != (q.color.g == 1) && q.color.b == 0) {
      ++items;
      EXPECT_NEAR(q.width, view.width / 2, 1e-3f);
    }
  }
  EXPECT_EQ(items, 2);  // the red and the green item, each cut in half; the other six cost nothing
  EXPECT_EQ(quads.size(), 4u);  // with the view's own background and half of the Buy button
  Vec2 at;
  ASSERT_TRUE(engine::UiQuery::ClickPoint(Get("Buy"), at));  // the visible half's centre
  EXPECT_TRUE(view.Contains(at));
  View().SetHorizontalNormalizedPosition(1.5f / 7);
  Frame();
  EXPECT_FALSE(engine::UiQuery::ClickPoint(Get("Buy"), at));  // cut away altogether
  ASSERT_TRUE(engine::UiQuery::DragPoint(Get("Shop"), at));
  EXPECT_TRUE(view.Contains(at));
}

}  // namespace
