#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

UiAlign AlignOr(const std::string& name, UiAlign fallback) {
  UiAlign align;
  return ParseUiAlign(name, align) ? align : fallback;
}

// The children a group places, in order.
template <class Fn>
void ForEachPlaced(SceneObject& group, Fn&& fn) {
  int index = 0;
  for (size_t i = 0; i < group.ChildCount(); ++i) {
    SceneObject& child = group.Child(i);
    if (!child.ActiveSelf()) continue;
    if (RectTransform* rt = child.GetBehaviour<RectTransform>()) fn(*rt, index++);
  }
}

// The size `rt` has in `parent` now; from here on it is anchored at the top-left with that size.
Vec2 TakeOver(RectTransform& rt, const CanvasRect& parent) {
  const CanvasRect placed = rt.Place(parent);
  rt.anchorMin = rt.anchorMax = {0, 1};
  rt.sizeDelta = {placed.width, placed.height};
  return rt.sizeDelta;
}

// Puts the top-left corner of `rt` (size `size`) at `left` right of and `top` below the group's
// top-left corner.
void PlaceAt(RectTransform& rt, Vec2 size, float left, float top) {
  rt.anchoredPosition = {left + size.x * rt.pivot.x, -top - size.y * (1 - rt.pivot.y)};
}

}  // namespace

void HorizontalLayoutGroup::Describe(KindBuilder<HorizontalLayoutGroup>& kind) {
  kind.Field("Spacing", &HorizontalLayoutGroup::spacing)
      .Range(-10000, 10000)
      .Field("Padding", &HorizontalLayoutGroup::padding)
      .Range(-10000, 10000)
      .Field("ChildAlignment", &HorizontalLayoutGroup::childAlignment);
}

void VerticalLayoutGroup::Describe(KindBuilder<VerticalLayoutGroup>& kind) {
  kind.Field("Spacing", &VerticalLayoutGroup::spacing)
      .Range(-10000, 10000)
      .Field("Padding", &VerticalLayoutGroup::padding)
      .Range(-10000, 10000)
      .Field("ChildAlignment", &VerticalLayoutGroup::childAlignment);
}

void GridLayoutGroup::Describe(KindBuilder<GridLayoutGroup>& kind) {
  kind.Field("CellSize", &GridLayoutGroup::cellSize)
      .Range(0, 10000)
      .Field("Spacing", &GridLayoutGroup::spacing)
      .Range(-10000, 10000)
      .Field("Padding", &GridLayoutGroup::padding)
      .Range(-10000, 10000)
      .Field("ConstraintCount", &GridLayoutGroup::constraintCount)
      .Range(1, 100)
      .Field("ChildAlignment", &GridLayoutGroup::childAlignment);
}

void HorizontalLayoutGroup::Arrange(SceneObject& group, const CanvasRect& rect) const {
  const UiAlign align = AlignOr(childAlignment, {0, 0.5f});
  const float innerWidth = rect.width - 2 * padding.x, innerHeight = rect.height - 2 * padding.y;
  float total = 0;
  ForEachPlaced(group, [&](RectTransform& rt, int index) {
    total += TakeOver(rt, rect).x + (index > 0 ? spacing : 0);
  });
  float left = padding.x + (innerWidth - total) * align.across;
  ForEachPlaced(group, [&](RectTransform& rt, int) {
    const Vec2 size = rt.sizeDelta;
    PlaceAt(rt, size, left, padding.y + (innerHeight - size.y) * align.down);
    left += size.x + spacing;
  });
}

void VerticalLayoutGroup::Arrange(SceneObject& group, const CanvasRect& rect) const {
  const UiAlign align = AlignOr(childAlignment, {0.5f, 0});
  const float innerWidth = rect.width - 2 * padding.x, innerHeight = rect.height - 2 * padding.y;
  float total = 0;
  ForEachPlaced(group, [&](RectTransform& rt, int index) {
    total += TakeOver(rt, rect).y + (index > 0 ? spacing : 0);
  });
  float top = padding.y + (innerHeight - total) * align.down;
  ForEachPlaced(group, [&](RectTransform& rt, int) {
    const Vec2 size = rt.sizeDelta;
    PlaceAt(rt, size, padding.x + (innerWidth - size.x) * align.across, top);
    top += size.y + spacing;
  });
}

void GridLayoutGroup::Arrange(SceneObject& group, const CanvasRect& rect) const {
  const UiAlign align = AlignOr(childAlignment, {0, 0});
  const int columns = std::max(constraintCount, 1);
  int count = 0;
  ForEachPlaced(group, [&](RectTransform&, int) { ++count; });
  if (count == 0) return;
  const int usedColumns = std::min(count, columns), rows = (count + columns - 1) / columns;
  const float blockWidth = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
  const float blockHeight = rows * cellSize.y + (rows - 1) * spacing.y;
  const float left = padding.x + (rect.width - 2 * padding.x - blockWidth) * align.across;
  const float top = padding.y + (rect.height - 2 * padding.y - blockHeight) * align.down;
  ForEachPlaced(group, [&](RectTransform& rt, int index) {
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.sizeDelta = cellSize;
    PlaceAt(rt, cellSize, left + (index % columns) * (cellSize.x + spacing.x),
            top + (index / columns) * (cellSize.y + spacing.y));
  });
}

}  // namespace engine
