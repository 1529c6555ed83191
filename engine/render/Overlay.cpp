/*
 * Turns text into screen quads and cuts quads already in the list to a rectangle. Each text call
 * first runs Layout, which fills the shared scratch layout_ and returns a scale k; the submitting
 * calls then pass k to SubmitLaidText, which appends one quad per glyph copy. The next layout
 * overwrites layout_, so its size and glyphs must be used before another text is laid out.
 */
#include "engine/render/Overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

Overlay& Overlay::Current() {
  static Overlay overlay;
  return overlay;
}

float Overlay::Layout(std::string_view utf8, float pixelHeight, TextAlign align, float wrapWidth) {
  // Written as !(pixelHeight > 0) so that NaN is turned away too. A return of 0 tells callers that
  // layout_ holds nothing for this text.
  if (utf8.empty() || !(pixelHeight > 0)) return 0;
  Font& font = Font::Default();
  const int size = Font::SizeIndexFor(pixelHeight);
  const float lineHeight = font.LineHeight(size);
  if (lineHeight <= 0) return 0;
  const float k = pixelHeight / lineHeight;  // screen pixels per raster pixel
  // The layout works in raster pixels: with 30 pixel lines and a raster line height of 40, k is
  // 0.75 and a wrap width of 300 becomes 400.
  layout_.Build(font, size, utf8, align, wrapWidth > 0 ? wrapWidth / k : 0);
  return k;
}

void Overlay::SubmitLaidText(float x, float y, float k, Color color,
                             const OverlayTextStyle& style) {
  const float alpha = std::clamp(color.a, 0.0f, 1.0f);
  if (!(alpha > 0)) return;
  const GlyphAtlas& atlas = Font::Default().Atlas();
  auto glyphQuad = [&](const LaidGlyph& g, float dx, float dy, Color c) {
    const Glyph& glyph = *g.glyph;
    quads_.push_back({nullptr, x + (g.x + dx) * k, y + (g.y + dy) * k, glyph.width * k,
                      glyph.height * k, c, &atlas.Page(static_cast<size_t>(glyph.page)),
                      static_cast<float>(glyph.x), static_cast<float>(glyph.y),
                      static_cast<float>(glyph.x + glyph.width),
                      static_cast<float>(glyph.y + glyph.height)});
  };
  if (style.outlineWidth > 0 && style.outlineColor.a > 0) {
    const float o = style.outlineWidth;
    const Color oc{style.outlineColor.r, style.outlineColor.g, style.outlineColor.b,
                   style.outlineColor.a * alpha};
    // Every outline copy goes in before the first fill, so a letter's outline cannot cover its
    // neighbour.
    for (const LaidGlyph& g : layout_.Glyphs())
      for (const Vec2& ring : kOutlineRing) glyphQuad(g, ring.x * o, ring.y * o, oc);
  }
  for (const LaidGlyph& g : layout_.Glyphs()) {
    Color c = color;
    if (g.hasColor) {
      const Color run = g.color.ToColor();
      // A markup colour replaces the text's colour but is still multiplied by its alpha, so fading
      // the text fades coloured runs as well.
      c = {run.r, run.g, run.b, run.a * alpha};
    }
    glyphQuad(g, 0, 0, c);
  }
}

Vec2 Overlay::SubmitText(std::string_view utf8, float x, float y, float pixelHeight, Color color,
                         TextAlign align) {
  return SubmitText(utf8, x, y, pixelHeight, color, OverlayTextStyle{align});
}

Vec2 Overlay::SubmitText(std::string_view utf8, float x, float y, float pixelHeight, Color color,
                         const OverlayTextStyle& style) {
  const float k = Layout(utf8, pixelHeight, style.align, style.wrapWidth);
  if (k <= 0) return {};
  SubmitLaidText(x, y, k, color, style);
  return {layout_.Width() * k, layout_.Height() * k};
}

Vec2 Overlay::SubmitTextInBox(std::string_view utf8, float x, float y, float width, float height,
                              float pixelHeight, Color color, const OverlayTextStyle& style,
                              float verticalAlign) {
  const float k = Layout(utf8, pixelHeight, style.align, style.wrapWidth);
  if (k <= 0) return {};
  const Vec2 size{layout_.Width() * k, layout_.Height() * k};
  const float lineX = style.align == TextAlign::Left     ? x
                      : style.align == TextAlign::Center ? x + width / 2
                                                         : x + width;
  // A block 40 high in a box 100 high leaves 60, so a verticalAlign of 0.5 starts it 30 down.
  SubmitLaidText(lineX, y + (height - size.y) * verticalAlign, k, color, style);
  return size;
}

Vec2 Overlay::MeasureText(std::string_view utf8, float pixelHeight) {
  const float k = Layout(utf8, pixelHeight, TextAlign::Left, 0);
  if (k <= 0) return {};
  return {layout_.Width() * k, layout_.Height() * k};
}

void Overlay::ClipQuadsFrom(size_t firstQuad, float left, float top, float right, float bottom) {
  // Kept quads are moved down over dropped ones in place. The write index never passes the read
  // index, and q is a copy, so nothing unread is overwritten.
  size_t out = firstQuad;
  for (size_t i = firstQuad; i < quads_.size(); ++i) {
    OverlayQuad q = quads_[i];
    const float x0 = std::max(q.x, left), x1 = std::min(q.x + q.width, right);
    const float y0 = std::max(q.y, top), y1 = std::min(q.y + q.height, bottom);
    if (!(x1 > x0 && y1 > y0)) continue;
    if (x0 != q.x || x1 != q.x + q.width || y0 != q.y || y1 != q.y + q.height) {
      if (!q.texture && q.sprite && q.sprite->texture) {
        // A whole sprite becomes the region it covers, so the cut can shrink it.
        q.texture = q.sprite->texture;
        q.u0 = static_cast<float>(q.sprite->x);
        q.v0 = static_cast<float>(q.sprite->y);
        q.u1 = static_cast<float>(q.sprite->x + q.sprite->width);
        q.v1 = static_cast<float>(q.sprite->y + q.sprite->height);
      }
      if (q.texture && q.width > 0 && q.height > 0) {
        // Texture pixels per screen pixel: a quad 20 wide showing 10 texels has du 0.5, so cutting
        // 4 pixels off its left moves u0 by 2. This must run before q takes its cut position and
        // size.
        const float du = (q.u1 - q.u0) / q.width, dv = (q.v1 - q.v0) / q.height;
        const float u0 = q.u0 + (x0 - q.x) * du, u1 = q.u0 + (x1 - q.x) * du;
        const float v0 = q.v0 + (y0 - q.y) * dv, v1 = q.v0 + (y1 - q.y) * dv;
        q.u0 = u0, q.u1 = u1, q.v0 = v0, q.v1 = v1;
      }
      q.x = x0, q.y = y0, q.width = x1 - x0, q.height = y1 - y0;
    }
    quads_[out++] = q;
  }
  quads_.resize(out);
}

}  // namespace engine
