#pragma once
// Layout groups: place the children of their object in order (inactive children skipped, and
// children without a RectTransform, which fill the group), writing each child's RectTransform;
// they own their children's positions, not their own. The canvas runs a group on its object's
// rectangle each frame before it places the children.
//
//   HorizontalLayoutGroup  left to right, each child keeps its own size, centred vertically
//   VerticalLayoutGroup    top to bottom, each child keeps its own size, centred horizontally
//   GridLayoutGroup        rows of ConstraintCount cells of CellSize, left to right, top to
//                          bottom; children take the cell's size
// Spacing is between neighbours (a grid's [x, y]); Padding [x, y] insets from the group's
// left/right and top/bottom edges. ChildAlignment (the names of Text's Alignment) places the
// whole block inside the padded rectangle, and for rows and columns each child across it:
// "Left" by default for a horizontal group (block from the left, children centred vertically),
// "Upper" for a vertical one (from the top, centred horizontally), "UpperLeft" for a grid.
//
// Children are anchored at the group's top-left corner (anchorMin = anchorMax = (0, 1)); a child
// whose anchors stretched keeps the size they gave it, as its SizeDelta. Their pivots stay.
//
// Scene data fields: "Spacing", "Padding", "ChildAlignment"; grids also "CellSize",
// "ConstraintCount".
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class SceneObject;

class HorizontalLayoutGroup : public Behaviour {
 public:
  static void Describe(KindBuilder<HorizontalLayoutGroup>& kind);
  float spacing = 0;
  Vec2 padding{};
  std::string childAlignment = "Left";

  void Arrange(SceneObject& group, const CanvasRect& rect) const;
};

class VerticalLayoutGroup : public Behaviour {
 public:
  static void Describe(KindBuilder<VerticalLayoutGroup>& kind);
  float spacing = 0;
  Vec2 padding{};
  std::string childAlignment = "Upper";

  void Arrange(SceneObject& group, const CanvasRect& rect) const;
};

class GridLayoutGroup : public Behaviour {
 public:
  static void Describe(KindBuilder<GridLayoutGroup>& kind);
  Vec2 cellSize{100, 100};
  Vec2 spacing{};
  Vec2 padding{};
  int constraintCount = 1;
  std::string childAlignment = "UpperLeft";

  void Arrange(SceneObject& group, const CanvasRect& rect) const;
};

}  // namespace engine
