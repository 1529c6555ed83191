#pragma once
// Text: a text widget, UTF-8 (Korean included) in the game's font, with the colour markup of
// engine/render/Markup.h, laid out in its rectangle.
//
//   FontSize     canvas units per line
//   Alignment    "UpperLeft" "Upper" "UpperRight" "Left" "Center" "Right" "LowerLeft" "Lower"
//                "LowerRight": where the block of lines sits in the rectangle, and how each
//                line sits across it (also "UpperCenter", "MiddleLeft", "MiddleCenter",
//                "MiddleRight", "LowerCenter"; another name is logged once as the text is
//                created and drawn "Center")
//   Wrap         lines break at spaces to fit the rectangle's width (a word wider than it stays
//                whole); '\n' always breaks
//   OutlineWidth canvas units of a dark rim around each letter (0: none), in OutlineColor
// A Text draws only inside a Canvas's tree; elsewhere it just holds its words (game data).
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

  void OnCreated() override;  // an unknown Alignment is logged
};

}  // namespace engine
