#pragma once
// Text: a text widget of the interface, its words in UTF-8 (Korean included, with the colour
// markup of engine/render/Markup.h). Game code writes `text`; the interface draws it where its
// object's layout places it.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Registry.h"

namespace engine {

class Text : public Behaviour {
 public:
  static void Describe(KindBuilder<Text>& kind);

  std::string text;
  float FontSize = 36;  // reference pixels of a line
  Color color{1, 1, 1, 1};
};

}  // namespace engine
