/*
 * Places text glyph by glyph in one pass, tracking the pen, the start of the current line and the
 * last spot where it may wrap. Glyphs are first put down as if left-aligned from x = 0. When a
 * line ends, by a newline, a wrap or the end of the text, its glyphs are shifted to their
 * alignment and the line is counted. If a word overflows partway, its glyphs already placed move
 * down to the next line.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/TextUtf8.h"

namespace engine {

bool ParseTextAlign(std::string_view name, TextAlign& out) {
  if (name == "left") {
    out = TextAlign::Left;
  } else if (name == "center" || name == "centre") {
    out = TextAlign::Center;
  } else if (name == "right") {
    out = TextAlign::Right;
  } else {
    return false;
  }
  return true;
}

void TextLayout::Build(Font& font, int sizeIndex, std::string_view utf8, TextAlign align,
                       float wrapWidth) {
  glyphs_.clear();
  width_ = height_ = 0;
  align_ = align;
  lineCount_ = 0;
  lastPage_ = -1;
  sizeIndex_ = sizeIndex;
  lineHeight_ = font.LineHeight(sizeIndex);
  if (lineHeight_ <= 0) return;  // no font: nothing to place

  ParseMarkup(utf8, runs_);
  // This state lives outside the run loop, so kerning and wrapping carry on across a change of
  // colour.
  float penX = 0;
  char32_t previous = 0;
  size_t lineStart = 0;
  // The last place this line may wrap: after a run of spaces. The line then ends where the
  // spaces begin, and the next one starts with the glyph after them.
  bool canWrap = false;
  size_t wrapGlyph = 0;
  float wrapLineWidth = 0, wrapPenX = 0;
  for (const TextRun& run : runs_) {
    for (size_t at = 0; at < run.text.size();) {
      const char32_t cp = DecodeUtf8(run.text, at);
      if (cp == '\n') {
        EndLine(lineStart, glyphs_.size(), penX, align);
        lineStart = glyphs_.size();
        penX = 0;
        previous = 0;
        canWrap = false;
        continue;
      }
      if (cp < 0x20 || cp == 0x7F) continue;
      penX += font.Kerning(sizeIndex, previous, cp);
      const Glyph& glyph = font.GetGlyph(sizeIndex, cp);
      if (cp == ' ') {
        if (previous != ' ') wrapLineWidth = penX;
        penX += glyph.advance;
        previous = cp;
        // A line width of 0 means the spaces open the line; wrapping there would leave an empty
        // line.
        if (wrapWidth > 0 && wrapLineWidth > 0) {
          canWrap = true;
          wrapGlyph = glyphs_.size();
          wrapPenX = penX;
        }
        continue;
      }
      // With advance 10, no kerning and wrapWidth 45, "aa bb" overflows at the second b (40 + 10).
      // The first line ends 20 wide, the first b moves from x 30 to 0 and the pen from 40 to 10.
      if (canWrap && penX + glyph.advance > wrapWidth) {
        // The word begun after the spaces moves down to a line of its own.
        EndLine(lineStart, wrapGlyph, wrapLineWidth, align);
        for (size_t i = wrapGlyph; i < glyphs_.size(); ++i) {
          glyphs_[i].x -= wrapPenX;
          glyphs_[i].y += lineHeight_;
        }
        lineStart = wrapGlyph;
        penX -= wrapPenX;
        canWrap = false;
      }
      if (glyph.page >= 0) {
        glyphs_.push_back({penX + glyph.left, lineCount_ * lineHeight_ + glyph.top, &glyph,
                           run.hasColor, run.color});
        lastPage_ = std::max(lastPage_, glyph.page);
      }
      penX += glyph.advance;
      previous = cp;
    }
  }
  // Runs even for empty text, which so counts as one line; a text ending in a newline gets an
  // empty last line.
  EndLine(lineStart, glyphs_.size(), penX, align);
  height_ = lineCount_ * lineHeight_;
}

void TextLayout::EndLine(size_t firstGlyph, size_t endGlyph, float width, TextAlign align) {
  const float shift = align == TextAlign::Left     ? 0
                      : align == TextAlign::Center ? -width / 2
                                                   : -width;
  for (size_t i = firstGlyph; i < endGlyph; ++i) glyphs_[i].x += shift;
  width_ = std::max(width_, width);
  ++lineCount_;
}

}  // namespace engine
