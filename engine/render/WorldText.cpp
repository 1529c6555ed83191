/*
 * Draws text as textured quads placed, turned and scaled with its scene object. Setters and loaded
 * fields hold the wanted look; LayoutAt turns text, alignment and raster size into the one cached
 * layout that Size and Draw share, rebuilding it when one of the three has changed. Draw is
 * registered with the draw slot from OnEnabled to OnDisabled; it picks a raster size from the
 * on-screen height, culls, then writes quads one atlas page at a time.
 */
#include "engine/render/WorldText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr const char* AlignName(TextAlign align) {
  return align == TextAlign::Left ? "left" : align == TextAlign::Right ? "right" : "center";
}

}  // namespace

void WorldText::Describe(KindBuilder<WorldText>& k) {
  k.Field("Text", &WorldText::text_)
      .Field("FontSize", &WorldText::fontSize_)
      .Range(0.01, 100)
      .Field("Color", &WorldText::color_)
      .Range(0, 1)
      .Field("Alignment", &WorldText::alignmentName_)
      .Field("OutlineColor", &WorldText::outlineColor_)
      .Range(0, 1)
      .Field("OutlineWidth", &WorldText::outlineWidth_)
      .Range(0, 16);
  DescribeSorting(k);
}

void WorldText::SetText(std::string_view text) {
  if (text == text_) return;  // counters set every frame must not cost a layout
  text_.assign(text);
  layoutStale_ = true;
}

void WorldText::SetAlignment(TextAlign align) {
  // Written before the early return because OnCreated parses this name again, in a clone too: an
  // old name left here would undo the call. An unknown name that fell back to center is also
  // replaced, without a new layout.
  alignmentName_ = AlignName(align);
  if (align == align_) return;
  align_ = align;
  layoutStale_ = true;
}

void WorldText::ResolveAlignment() {
  TextAlign align = TextAlign::Center;
  if (!ParseTextAlign(alignmentName_, align))
    log::WarningOnce(
        "WorldText on \"{}\": unknown Alignment \"{}\" (left, center or right); "
        "centred",
        Object().Name(), alignmentName_);
  if (align != align_) layoutStale_ = true;
  align_ = align;
}

void WorldText::OnCreated() { ResolveAlignment(); }
void WorldText::OnEnabled() { drawSlot_.Register(*this, &WorldText::Draw); }
void WorldText::OnDisabled() { drawSlot_.Unregister(); }

// The result refers to the single layout_ member, so a later call with another size index rewrites
// what the caller holds. Remembering the index lets Size() reuse the last drawn layout instead of
// rebuilding at another size.
const TextLayout& WorldText::LayoutAt(int sizeIndex) {
  if (layoutStale_ || layout_.SizeIndex() != sizeIndex) {
    layout_.Build(Font::Default(), sizeIndex, text_, align_);
    layoutStale_ = false;
    ++layoutCount_;
  }
  lastSizeIndex_ = sizeIndex;
  return layout_;
}

Vec2 WorldText::Size() {
  const TextLayout& layout = LayoutAt(lastSizeIndex_);
  if (layout.LineHeight() <= 0) return {};
  const float unitsPerPixel = fontSize_ / layout.LineHeight();
  return {layout.Width() * unitsPerPixel, layout.Height() * unitsPerPixel};
}

void WorldText::Draw(Behaviour& self, DrawContext& context) {
  // The cast holds because OnEnabled registers this function together with *this.
  auto& t = static_cast<WorldText&>(self);
  if (t.text_.empty() || t.fontSize_ <= 0 || t.color_.a <= 0) return;
  const SceneObject& object = t.Object();
  const Vec3 scale = object.LossyScale();
  const float lineX = t.fontSize_ * std::abs(scale.x), lineY = t.fontSize_ * std::abs(scale.y);
  if (lineX <= 0 || lineY <= 0) return;

  // Rasterise near the height the text has on screen, so it stays sharp at any zoom.
  const float viewHeight = context.view.max.y - context.view.min.y;
  // A 0.4 unit line in a view 10 units high on a 1080 pixel screen asks for 43.2 pixels. A view
  // without height falls back to 32, the size assumed before the first draw.
  const float screenPixels =
      viewHeight > 0 ? lineY * static_cast<float>(Overlay::Current().ScreenHeight()) / viewHeight
                     : 32.0f;
  const TextLayout& layout = t.LayoutAt(Font::SizeIndexFor(screenPixels));
  if (layout.Glyphs().empty()) return;

  // Layout pixels to world units: x to the right, y up from the block's middle.
  const float kx = lineX / layout.LineHeight(), ky = lineY / layout.LineHeight();
  const float top = layout.Height() / 2;
  const bool outlined = t.outlineWidth_ > 0 && t.outlineColor_.a > 0;
  const float outline = outlined ? t.outlineWidth_ : 0;
  const Vec3 position = object.Position();
  const Vec2 at = position.xy();
  const float degrees = object.Rotation();
  const float cosine = degrees == 0 ? 1 : std::cos(degrees * kDegToRad);
  const float sine = degrees == 0 ? 0 : std::sin(degrees * kDegToRad);
  // Scales, then rotates about the anchor, then moves to it. Layout y grows downward, so py 0
  // lands half a block above the anchor and py equal to the height half a block below.
  auto toWorld = [&](float px, float py) {
    const Vec2 local{px * kx, (top - py) * ky};
    return at + Vec2{cosine * local.x - sine * local.y, sine * local.x + cosine * local.y};
  };

  // Cull by the pen box, widened for ink that reaches past the advance and for the outline.
  const float margin = layout.LineHeight() * 0.25f + outline;
  const float left = layout.Left() - margin, right = layout.Left() + layout.Width() + margin;
  const Vec2 corners[4] = {toWorld(left, -margin), toWorld(right, -margin),
                           toWorld(right, layout.Height() + margin),
                           toWorld(left, layout.Height() + margin)};
  // A rotated box is tilted, so its bounds need all four corners, not two opposite ones.
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  if (!context.view.Overlaps(lo, hi)) return;

  const Color32 base = Color32::FromColor(t.color_);
  // The product of both alphas: 0.5 and 0.5 give 0.25.
  const Color32 outlineColor = Color32::FromColor(
      {t.outlineColor_.r, t.outlineColor_.g, t.outlineColor_.b, t.outlineColor_.a * t.color_.a});
  const SortKey key = t.KeyAt(position.y, t.drawSlot_.Serial());
  const Font& font = Font::Default();
  const int copies = outlined ? 9 : 1;

  // Layout pixels map to the world linearly, so an outline copy is its letter moved by one fixed
  // world step: work the steps out once per text, and each glyph's corners once per pass.
  Vec2 outlineSteps[8];
  if (outlined)
    for (int i = 0; i < 8; ++i)
      outlineSteps[i] =
          toWorld(kOutlineRing[i].x * outline, top + kOutlineRing[i].y * outline) - at;

  for (int page = 0; page <= layout.LastPage(); ++page) {
    int count = 0;
    if (layout.LastPage() == 0) {
      count = static_cast<int>(layout.Glyphs().size());
    } else {
      for (const LaidGlyph& g : layout.Glyphs()) count += g.glyph->page == page;
    }
    if (count == 0) continue;
    const Texture& texture = font.Atlas().Page(static_cast<size_t>(page));
    // The passes below write through v unchecked, so they must visit exactly the glyphs counted
    // above: 3 outlined glyphs reserve 27 quads, 108 vertices.
    DrawVertex* v = context.list.AddQuads(key, texture, count * copies).data();
    struct Corners {
      Vec2 p[4];  // top-left, top-right, bottom-right, bottom-left
      float u0, u1, v0, v1;
    };
    auto cornersOf = [&](const LaidGlyph& g) {
      const Glyph& glyph = *g.glyph;
      const float x1 = g.x + glyph.width, y1 = g.y + glyph.height;
      return Corners{{toWorld(g.x, g.y), toWorld(x1, g.y), toWorld(x1, y1), toWorld(g.x, y1)},
                     texture.U(glyph.x),
                     texture.U(glyph.x + glyph.width),
                     texture.V(glyph.y, false),
                     texture.V(glyph.y + glyph.height, false)};
    };
    auto quad = [&](const Corners& c, Vec2 step, Color32 color) {
      *v++ = {c.p[0] + step, color, {c.u0, c.v0}};
      *v++ = {c.p[1] + step, color, {c.u1, c.v0}};
      *v++ = {c.p[2] + step, color, {c.u1, c.v1}};
      *v++ = {c.p[3] + step, color, {c.u0, c.v1}};
    };
    // Every outline first, then the letters over them: neighbours' outlines never cover a letter.
    if (outlined)
      for (const LaidGlyph& g : layout.Glyphs())
        if (g.glyph->page == page) {
          const Corners c = cornersOf(g);
          for (const Vec2& step : outlineSteps) quad(c, step, outlineColor);
        }
    for (const LaidGlyph& g : layout.Glyphs()) {
      if (g.glyph->page != page) continue;
      Color32 color = base;
      // The clamp keeps the product within a byte: a run alpha of 200 under a widget alpha of 1.5
      // would be 300 and wrap to 44.
      if (g.hasColor)  // the run's rgb; its alpha fades with the widget's
        color = {g.color.r, g.color.g, g.color.b,
                 static_cast<uint8_t>(std::lround(g.color.a * std::clamp(t.color_.a, 0.0f, 1.0f)))};
      quad(cornersOf(g), {}, color);
    }
  }
}

}  // namespace engine
