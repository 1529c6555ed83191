#include "engine/ui/LayoutGroup.h"

namespace engine {

void HorizontalLayoutGroup::Describe(KindBuilder<HorizontalLayoutGroup>& kind) {
  kind.Field("Spacing", &HorizontalLayoutGroup::spacing)
      .Range(-10000, 10000)
      .Field("Padding", &HorizontalLayoutGroup::padding)
      .Range(-10000, 10000);
}

void VerticalLayoutGroup::Describe(KindBuilder<VerticalLayoutGroup>& kind) {
  kind.Field("Spacing", &VerticalLayoutGroup::spacing)
      .Range(-10000, 10000)
      .Field("Padding", &VerticalLayoutGroup::padding)
      .Range(-10000, 10000);
}

void GridLayoutGroup::Describe(KindBuilder<GridLayoutGroup>& kind) {
  kind.Field("CellSize", &GridLayoutGroup::cellSize)
      .Range(0, 10000)
      .Field("Spacing", &GridLayoutGroup::spacing)
      .Range(-10000, 10000)
      .Field("Padding", &GridLayoutGroup::padding)
      .Range(-10000, 10000)
      .Field("ConstraintCount", &GridLayoutGroup::constraintCount)
      .Range(1, 100);
}

}  // namespace engine
