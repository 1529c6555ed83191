#include "engine/ui/Text.h"

namespace engine {

void Text::Describe(KindBuilder<Text>& kind) {
  kind.Field("Text", &Text::text)
      .Field("FontSize", &Text::FontSize)
      .Range(1, 1000)
      .Field("Color", &Text::color)
      .Range(0, 1);
}

}  // namespace engine
