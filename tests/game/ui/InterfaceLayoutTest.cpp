// The main scene's interface as laid out in its data, for a portrait phone (1080 x 1920
// canvas units, half that in pixels on a 540 x 960 screen): every widget placed, inside its
// parent, thumb-sized buttons bound to something, text large enough to read, and rows that fit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/LegacyManager.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::CanvasRect;
using engine::SceneObject;

// A thumb's press: about 1 cm on a phone, some 80 pixels of a 540-wide screen.
constexpr float kThumb = 160;
// Korean stays legible from about 20 pixels of a 540-wide screen.
constexpr float kSmallestText = 40;

class InterfaceLayoutTest : public testing_support::TestWorld {
 protected:
  void SetUp() override { Load("MainScene"); }

  // Visits every object under the canvas, shown or not, with its rectangle as the data places
  // it (a layout group's children at their own anchored place: the group moves them later).
  using Visitor = std::function<void(const SceneObject&, const CanvasRect&, const CanvasRect&)>;
  void Visit(const Visitor& visit) {
    SceneObject& canvas = *scene().Find("Canvas");
    const CanvasRect root{0, 0, engine::kReferenceResolution.x, engine::kReferenceResolution.y};
    for (size_t i = 0; i < canvas.ChildCount(); ++i) Walk(canvas.Child(i), root, visit);
  }
  static void Walk(const SceneObject& o, const CanvasRect& parent, const Visitor& visit) {
    const auto* rect = o.GetBehaviour<engine::RectTransform>();
    const CanvasRect own = rect ? rect->Place(parent) : parent;
    visit(o, own, parent);
    for (size_t i = 0; i < o.ChildCount(); ++i) Walk(o.Child(i), own, visit);
  }
  static bool IsWidget(const SceneObject& o) {
    return o.GetBehaviour<engine::Image>() || o.GetBehaviour<engine::Text>() ||
           o.GetBehaviour<engine::Button>();
  }
};

TEST_F(InterfaceLayoutTest, EveryWidgetHasItsPlaceInsideItsParent) {
  int widgets = 0;
  Visit([&](const SceneObject& o, const CanvasRect& own, const CanvasRect& parent) {
    if (!IsWidget(o)) return;
    ++widgets;
    SCOPED_TRACE(o.Name());
    EXPECT_NE(o.GetBehaviour<engine::RectTransform>(), nullptr);
    EXPECT_GT(own.width, 0);
    EXPECT_GT(own.height, 0);
    if (o.Parent()->GetBehaviour<engine::HorizontalLayoutGroup>()) return;
    constexpr float kSlack = 0.5f;
    EXPECT_GE(own.x, parent.x - kSlack);
    EXPECT_GE(own.y, parent.y - kSlack);
    EXPECT_LE(own.x + own.width, parent.x + parent.width + kSlack);
    EXPECT_LE(own.y + own.height, parent.y + parent.height + kSlack);
  });
  EXPECT_GT(widgets, 40);
}

TEST_F(InterfaceLayoutTest, ButtonsAreThumbSizedLookPressableAndDoSomething) {
  int buttons = 0;
  Visit([&](const SceneObject& o, const CanvasRect& own, const CanvasRect&) {
    const auto* button = o.GetBehaviour<engine::Button>();
    if (!button) return;
    ++buttons;
    SCOPED_TRACE(o.Name());
    EXPECT_GE(own.width, kThumb);
    EXPECT_GE(own.height, kThumb);
    EXPECT_NE(o.GetBehaviour<engine::Image>(), nullptr) << "its looks tint an image";
    ASSERT_FALSE(button->onClick.empty());
    for (const engine::ClickListener& l : button->onClick) EXPECT_TRUE(l.target && l.method);
  });
  // Start, legacy, shop, help, back, pause, sound, three level-up offers and the chest's; the
  // pause dialog's resume and home, the result's close, the relic reveal's, the legacy screen's
  // close and its advertisement button (its upgrade rows are cloned at the first frame); the
  // shop's buy, choose, cancel and its two arrows.
  EXPECT_EQ(buttons, 22);
}

TEST_F(InterfaceLayoutTest, TextIsLargeEnoughToRead) {
  Visit([&](const SceneObject& o, const CanvasRect&, const CanvasRect&) {
    if (const auto* text = o.GetBehaviour<engine::Text>()) {
      EXPECT_GE(text->FontSize, kSmallestText) << o.Name() << ": " << text->text;
    }
  });
}

TEST_F(InterfaceLayoutTest, RowsFitTheirGroupsTheWholeInventoryIncluded) {
  const auto width = [](const SceneObject& o) {
    return o.GetBehaviour<engine::RectTransform>()->sizeDelta.x;
  };
  int groups = 0;
  Visit([&](const SceneObject& o, const CanvasRect& own, const CanvasRect&) {
    const auto* row = o.GetBehaviour<engine::HorizontalLayoutGroup>();
    if (!row) return;
    ++groups;
    SCOPED_TRACE(o.Name());
    float needed = 2 * row->padding.x;
    if (o.Name() == "WeaponContent") {
      // Filled by clones of the icon template, one per weapon record owned: all twelve fit.
      const SceneObject* icon = scene().FindTemplate("WeaponIcon");
      ASSERT_NE(icon, nullptr);
      needed += 12 * width(*icon) + 11 * row->spacing;
      EXPECT_GE(icon->GetBehaviour<engine::RectTransform>()->sizeDelta.y, 80)
          << "an icon reads at 40 pixels or more";
    } else {
      for (size_t i = 0; i < o.ChildCount(); ++i)
        needed += width(o.Child(i)) + (i > 0 ? row->spacing : 0);
    }
    EXPECT_LE(needed, own.width);
  });
  EXPECT_EQ(groups, 4);  // the inventory, the two pages' offers and the shop's dots
}

TEST_F(InterfaceLayoutTest, TheUpgradeRowIsThumbSizedReadableAndFitsTheList) {
  const SceneObject* row = scene().FindTemplate("UpgradeButton");
  ASSERT_NE(row, nullptr);
  // The rows are cloned at the first frame into the scroll view's list.
  const SceneObject& list = *scene().FindFirst<game::LegacyManager>()->UpgradeScreenContainer;
  const float listWidth = list.GetBehaviour<engine::RectTransform>()->sizeDelta.x;
  int texts = 0;
  Walk(*row, {0, 0, listWidth, 180},
       [&](const SceneObject& o, const CanvasRect& own, const CanvasRect& parent) {
         SCOPED_TRACE(o.Name());
         if (&o == row) {
           EXPECT_GE(own.width, kThumb);
           EXPECT_GE(own.height, kThumb);
           EXPECT_LE(own.width, listWidth);
           EXPECT_NE(o.GetBehaviour<engine::Button>(), nullptr);
           return;
         }
         if (!IsWidget(o)) return;
         constexpr float kSlack = 0.5f;
         EXPECT_GE(own.x, parent.x - kSlack);
         EXPECT_GE(own.y, parent.y - kSlack);
         EXPECT_LE(own.x + own.width, parent.x + parent.width + kSlack);
         EXPECT_LE(own.y + own.height, parent.y + parent.height + kSlack);
         if (const auto* text = o.GetBehaviour<engine::Text>()) {
           ++texts;
           EXPECT_GE(text->FontSize, kSmallestText);
         }
       });
  EXPECT_EQ(texts, 3);  // the name, the level, the price
}

}  // namespace
