#pragma once
// Layout groups: place the children of their object in order (inactive children skipped),
// writing each child's RectTransform; they own their children's positions, not their own.
//
//   HorizontalLayoutGroup  left to right, each child keeps its own size, centred vertically
//   VerticalLayoutGroup    top to bottom, each child keeps its own size, centred horizontally
//   GridLayoutGroup        rows of ConstraintCount cells of CellSize, left to right, top to
//                          bottom; children take the cell's size
// Spacing is between neighbours (a grid's [x, y]); Padding [x, y] insets from the group's
// left/right and top/bottom edges.
//
// Scene data fields: "Spacing", "Padding"; grids also "CellSize", "ConstraintCount".
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"

namespace engine {

class HorizontalLayoutGroup : public Behaviour {
 public:
  static void Describe(KindBuilder<HorizontalLayoutGroup>& kind);
  float spacing = 0;
  Vec2 padding{};
};

class VerticalLayoutGroup : public Behaviour {
 public:
  static void Describe(KindBuilder<VerticalLayoutGroup>& kind);
  float spacing = 0;
  Vec2 padding{};
};

class GridLayoutGroup : public Behaviour {
 public:
  static void Describe(KindBuilder<GridLayoutGroup>& kind);
  Vec2 cellSize{100, 100};
  Vec2 spacing{};
  Vec2 padding{};
  int constraintCount = 1;
};

}  // namespace engine
