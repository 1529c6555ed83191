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

namespace {

// Lays the placed children of `group` out in one line: along x left to right (axis 0) or along y
// top to bottom (axis 1), each keeping its own size, the line and each child aligned by `align`.
void ArrangeLine(SceneObject& group, const CanvasRect& rect, int axis, float spacing, Vec2 padding,
                 UiAlign align) {
  const int across = 1 - axis;
  const float pad[2] = {padding.x, padding.y};
  const float inner[2] = {rect.width - 2 * padding.x, rect.height - 2 * padding.y};
  const float alignOf[2] = {align.across, align.down};  // x share, y share
  float total = 0;
  ForEachPlaced(group, [&](RectTransform& rt, int index) {
    const Vec2 size = TakeOver(rt, rect);
    total += (axis == 0 ? size.x : size.y) + (index > 0 ? spacing : 0);
  });
  float along = pad[axis] + (inner[axis] - total) * alignOf[axis];
  ForEachPlaced(group, [&](RectTransform& rt, int) {
    const Vec2 size = rt.sizeDelta;
    const float sizeOf[2] = {size.x, size.y};
    const float side = pad[across] + (inner[across] - sizeOf[across]) * alignOf[across];
    if (axis == 0)
      PlaceAt(rt, size, along, side);
    else
      PlaceAt(rt, size, side, along);
    along += sizeOf[axis] + spacing;
  });
}

}  // namespace

void HorizontalLayoutGroup::Arrange(SceneObject& group, const CanvasRect& rect) const {
  ArrangeLine(group, rect, 0, spacing, padding, AlignOr(childAlignment, {0, 0.5f}));
}

void VerticalLayoutGroup::Arrange(SceneObject& group, const CanvasRect& rect) const {
  ArrangeLine(group, rect, 1, spacing, padding, AlignOr(childAlignment, {0.5f, 0}));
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
