#pragma once
// The text pixel-art format of the game's sprites (assets/sprites/<group>/<name>.sprite):
//
//   # comment lines start with '#'; a '#' after a value starts a comment too
//   ppu 16            pixels per world unit (optional, default 16)
//   pivot 0.5 0.5     fraction of the picture from its bottom-left (optional, default centre)
//   palette
//   . transparent     a key (one printable non-space character) and a colour:
//   k 1b1b24          rrggbb or rrggbbaa hex, or `transparent`
//   pixels
//   ....kk....        rows top to bottom, all the same length, one key per pixel
//
// A fault (unknown line, bad number or colour, a key defined twice, an unknown key, ragged rows,
// a missing block) is one warning "<source>:<line>: <what>; sprite skipped" and no picture.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct PixelArt {
  int width = 0, height = 0;
  std::vector<Color32> pixels;  // rows top to bottom
  float pixelsPerUnit = 16;
  Vec2 pivot{0.5f, 0.5f};
};

// `source` names the file in log lines.
std::optional<PixelArt> ParsePixelArt(std::string_view text, std::string_view source);

// Reads only `ppu` and `pivot` lines (and comments) into `art`: the settings file that may sit
// next to a PNG picture. False with one warning on a fault.
bool ParseSpriteSettings(std::string_view text, std::string_view source, PixelArt& art);

}  // namespace engine
