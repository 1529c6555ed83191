#pragma once
// TextLayout: a text (UTF-8, with colour markup, see Markup.h) placed glyph by glyph at one
// raster size of a font: what world text and the overlay draw from.
//
// Coordinates are pixels of the raster size: x along the line, y down from the top of the first
// line. Lines break at '\n', and with a wrap width also at the last space before a letter that
// would end past it (the spaces there are dropped; a word wider than the width stays whole on
// its own line). Each line is aligned on x = 0 (left: starts there, centre: centred on it,
// right: ends there). Other control characters are skipped.
//
// Build() reuses its buffers: laying out again allocates nothing once they have grown to fit
// (the font's glyph cache allocates only for glyphs it rasterises for the first time).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Markup.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// "left", "center" (or "centre"), "right"; false for anything else.
bool ParseTextAlign(std::string_view name, TextAlign& out);

// Where the eight copies of an outlined text go, as fractions of the outline width: a ring, so
// corners are as thick as edges. Outlines are drawn first, then the letters over them.
inline constexpr float kOutlineDiagonal = 0.7071f;
inline constexpr Vec2 kOutlineRing[8] = {{-1, 0},
                                         {1, 0},
                                         {0, -1},
                                         {0, 1},
                                         {-kOutlineDiagonal, -kOutlineDiagonal},
                                         {kOutlineDiagonal, -kOutlineDiagonal},
                                         {-kOutlineDiagonal, kOutlineDiagonal},
                                         {kOutlineDiagonal, kOutlineDiagonal}};

struct LaidGlyph {
  float x = 0, y = 0;            // top-left of the glyph's picture
  const Glyph* glyph = nullptr;  // in the font's cache, which lives as long as the font
  bool hasColor = false;         // from markup; else the widget's colour
  Color32 color{};
};

class TextLayout {
 public:
  // `wrapWidth`: raster pixels a line may take before it wraps; 0 or less: no wrapping.
  void Build(Font& font, int sizeIndex, std::string_view utf8, TextAlign align,
             float wrapWidth = 0);

  // Only glyphs with ink (spaces are left out).
  const std::vector<LaidGlyph>& Glyphs() const { return glyphs_; }
  float Width() const { return width_; }    // the widest line
  float Height() const { return height_; }  // every line
  float LineHeight() const { return lineHeight_; }
  // Where the widest line starts: 0, -Width() / 2 or -Width() by the alignment.
  float Left() const {
    return align_ == TextAlign::Left ? 0 : align_ == TextAlign::Center ? -width_ / 2 : -width_;
  }
  int LineCount() const { return lineCount_; }
  // The highest atlas page a glyph uses (-1 without glyphs): drawing groups quads by page.
  int LastPage() const { return lastPage_; }
  int SizeIndex() const { return sizeIndex_; }

 private:
  // Aligns glyphs [firstGlyph, endGlyph) as one line `width` wide.
  void EndLine(size_t firstGlyph, size_t endGlyph, float width, TextAlign align);

  std::vector<TextRun> runs_;
  std::vector<LaidGlyph> glyphs_;
  float width_ = 0, height_ = 0, lineHeight_ = 0;
  TextAlign align_ = TextAlign::Left;
  int lineCount_ = 0, lastPage_ = -1, sizeIndex_ = -1;
};

}  // namespace engine
