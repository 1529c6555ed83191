#include "engine/render/Overlay.h"

#include <algorithm>
#include <cmath>

namespace engine {

Overlay& Overlay::Current() {
  static Overlay overlay;
  return overlay;
}

Vec2 Overlay::SubmitText(std::string_view utf8, float x, float y, float pixelHeight, Color color,
                         TextAlign align) {
  return SubmitText(utf8, x, y, pixelHeight, color, OverlayTextStyle{align});
}

Vec2 Overlay::SubmitText(std::string_view utf8, float x, float y, float pixelHeight, Color color,
                         const OverlayTextStyle& style) {
  if (utf8.empty() || pixelHeight <= 0) return {};
  Font& font = Font::Default();
  layout_.Build(font, Font::SizeIndexFor(pixelHeight), utf8, style.align);
  if (layout_.LineHeight() <= 0) return {};
  const float k = pixelHeight / layout_.LineHeight();  // screen pixels per raster pixel
  const float alpha = std::clamp(color.a, 0.0f, 1.0f);
  if (alpha > 0) {
    auto glyphQuad = [&](const LaidGlyph& g, float dx, float dy, Color c) {
      const Glyph& glyph = *g.glyph;
      quads_.push_back({nullptr, x + (g.x + dx) * k, y + (g.y + dy) * k, glyph.width * k,
                        glyph.height * k, c, &font.Atlas().Page(static_cast<size_t>(glyph.page)),
                        static_cast<float>(glyph.x), static_cast<float>(glyph.y),
                        static_cast<float>(glyph.x + glyph.width),
                        static_cast<float>(glyph.y + glyph.height)});
    };
    if (style.outlineWidth > 0 && style.outlineColor.a > 0) {
      const float o = style.outlineWidth;
      const Color oc{style.outlineColor.r, style.outlineColor.g, style.outlineColor.b,
                     style.outlineColor.a * alpha};
      for (const LaidGlyph& g : layout_.Glyphs())
        for (const Vec2& ring : kOutlineRing) glyphQuad(g, ring.x * o, ring.y * o, oc);
    }
    for (const LaidGlyph& g : layout_.Glyphs()) {
      Color c = color;
      if (g.hasColor) {
        const Color run = g.color.ToColor();
        c = {run.r, run.g, run.b, run.a * alpha};
      }
      glyphQuad(g, 0, 0, c);
    }
  }
  return {layout_.Width() * k, layout_.Height() * k};
}

Vec2 Overlay::MeasureText(std::string_view utf8, float pixelHeight) {
  if (utf8.empty() || pixelHeight <= 0) return {};
  layout_.Build(Font::Default(), Font::SizeIndexFor(pixelHeight), utf8, TextAlign::Left);
  if (layout_.LineHeight() <= 0) return {};
  const float k = pixelHeight / layout_.LineHeight();
  return {layout_.Width() * k, layout_.Height() * k};
}

}  // namespace engine
