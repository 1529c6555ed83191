#include "engine/ui/Text.h"

namespace engine {

void Text::Describe(KindBuilder<Text>& kind) {
  kind.Field("Text", &Text::text).Field("FontSize", &Text::FontSize).Field("Color", &Text::color);
}

}  // namespace engine
