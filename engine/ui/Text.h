#pragma once
// Text: a text widget, UTF-8 (Korean included) in the game's font, with the colour markup of
// engine/render/Markup.h, laid out in its rectangle.
//
//   FontSize     canvas units per line
//   Alignment    "UpperLeft" "Upper" "UpperRight" "Left" "Center" "Right" "LowerLeft" "Lower"
//                "LowerRight": where the block of lines sits in the rectangle
//   Wrap         lines break at spaces to fit the rectangle's width
//   OutlineWidth canvas units of a dark rim around each letter (0: none), in OutlineColor
//
// Scene data fields: "Text", "FontSize", "Color", "Alignment", "Wrap", "OutlineWidth",
// "OutlineColor". Game code writes `text`.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Registry.h"

namespace engine {

class Text : public Behaviour {
 public:
  static void Describe(KindBuilder<Text>& kind);

  std::string text;
  float FontSize = 36;
  Color color{1, 1, 1, 1};
  std::string alignment = "Center";
  bool wrap = true;
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};
};

}  // namespace engine
