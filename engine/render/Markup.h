#pragma once
// Colour markup in drawn text: "<color=#rrggbb>…</color>" or "<color=#rrggbbaa>…</color>".
//
// Tags nest (the innermost colour wins) and are never drawn; hex digits and the tag name are
// case-insensitive. A run's colour replaces the widget colour's rgb, and its alpha is multiplied
// by the widget's alpha, so fading a widget fades its marked-up words too.
//
// Anything that is not a well-formed tag is plain text, drawn as written: "<b>", "<color=red>",
// "<color=#12345>", a "</color>" with nothing open, a '<' without its '>'. A colour left open
// lasts to the end of the text (a line being typed out letter by letter keeps its colour).
// Nesting deeper than kMaxMarkupDepth draws the extra tags as text.
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

inline constexpr int kMaxMarkupDepth = 8;

struct TextRun {
  std::string_view text;  // a part of the parsed text (so valid as long as it is)
  bool hasColor = false;  // false: drawn in the widget's colour
  Color32 color{};

  bool operator==(const TextRun&) const = default;
};

// Splits `text` into the runs to draw, in order, without the tags; `runs` is cleared first and
// keeps its capacity (no allocation once it has grown). Empty runs are left out.
void ParseMarkup(std::string_view text, std::vector<TextRun>& runs);

}  // namespace engine
