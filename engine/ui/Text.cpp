/*
 * Binds the text widget's fields to their scene data names and ranges, and checks the alignment
 * name once as the object is created.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGeometry.h"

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

void Text::OnCreated() {
  UiAlign align;
  // Only the parse result matters here; `align` is discarded and `alignment` keeps the unknown
  // name.
  if (!ParseUiAlign(alignment, align))
    log::Warning("text \"{}\": Alignment \"{}\" is not a known alignment; drawn Center",
                 Object().Name(), alignment);
}

}  // namespace engine
