#include "engine/ui/Text.h"

namespace engine {

void Text::Describe(KindBuilder<Text>& kind) {
  kind.Field("Text", &Text::text)
      .Field("FontSize", &Text::FontSize)
      .Range(1, 1000)
      .Field("Color", &Text::color)
      .Range(0, 1)
      .Field("Alignment", &Text::alignment)
      .Field("Wrap", &Text::wrap)
      .Field("OutlineWidth", &Text::outlineWidth)
      .Range(0, 64)
      .Field("OutlineColor", &Text::outlineColor)
      .Range(0, 1);
}

}  // namespace engine
