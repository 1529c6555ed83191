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

void TextLayout::Build(Font& font, int sizeIndex, std::string_view utf8, TextAlign align) {
  glyphs_.clear();
  width_ = height_ = 0;
  align_ = align;
  lineCount_ = 0;
  lastPage_ = -1;
  sizeIndex_ = sizeIndex;
  lineHeight_ = font.LineHeight(sizeIndex);
  if (lineHeight_ <= 0) return;  // no font: nothing to place

  ParseMarkup(utf8, runs_);
  float penX = 0;
  char32_t previous = 0;
  size_t lineStart = 0;
  for (const TextRun& run : runs_) {
    for (size_t at = 0; at < run.text.size();) {
      const char32_t cp = DecodeUtf8(run.text, at);
      if (cp == '\n') {
        EndLine(lineStart, penX, align);
        lineStart = glyphs_.size();
        penX = 0;
        previous = 0;
        continue;
      }
      if (cp < 0x20 || cp == 0x7F) continue;
      penX += font.Kerning(sizeIndex, previous, cp);
      const Glyph& glyph = font.GetGlyph(sizeIndex, cp);
      if (glyph.page >= 0) {
        glyphs_.push_back({penX + glyph.left, lineCount_ * lineHeight_ + glyph.top, &glyph,
                           run.hasColor, run.color});
        lastPage_ = std::max(lastPage_, glyph.page);
      }
      penX += glyph.advance;
      previous = cp;
    }
  }
  EndLine(lineStart, penX, align);
  height_ = lineCount_ * lineHeight_;
}

void TextLayout::EndLine(size_t firstGlyph, float penX, TextAlign align) {
  const float shift = align == TextAlign::Left ? 0 : align == TextAlign::Center ? -penX / 2 : -penX;
  for (size_t i = firstGlyph; i < glyphs_.size(); ++i) glyphs_[i].x += shift;
  width_ = std::max(width_, penX);
  ++lineCount_;
}

}  // namespace engine
