#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// A mitre longer than this many half-widths (a join sharper than about 29 degrees) is cut short.
constexpr float kMaxMiter = 4;

Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Vec2 Perpendicular(Vec2 d) { return {-d.y, d.x}; }

}  // namespace

void LineRenderer::Describe(KindBuilder<LineRenderer>& k) {
  k.Field("Positions", &LineRenderer::positions_)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace_)
      .Field("StartWidth", &LineRenderer::startWidth_)
      .Range(0, 1000)
      .Field("EndWidth", &LineRenderer::endWidth_)
      .Range(0, 1000)
      .Field("StartColor", &LineRenderer::startColor_)
      .Range(0, 1)
      .Field("EndColor", &LineRenderer::endColor_)
      .Range(0, 1)
      .Field("GlowWidth", &LineRenderer::glowWidth_)
      .Range(0, 1000)
      .Field("GlowColor", &LineRenderer::glowColor_)
      .Range(0, 1)
      .Field("GlowLayers", &LineRenderer::glowLayers_)
      .Range(1, kMaxGlowLayers);
  DescribeSorting(k);
}

void LineRenderer::SetPositionCount(int count) {
  positions_.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::WarnIndex(int index) const {
  if (warnedIndex_) return;
  warnedIndex_ = true;
  log::Warning("LineRenderer on \"{}\": point {} is outside its {} points", Object().Name(), index,
               positions_.size());
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= PositionCount()) return WarnIndex(index);
  positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) {
    WarnIndex(index);
    return {};
  }
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetWidth(float start, float end) {
  startWidth_ = std::max(start, 0.0f);
  endWidth_ = std::max(end, 0.0f);
}

void LineRenderer::SetColors(Color start, Color end) {
  startColor_ = start;
  endColor_ = end;
}

void LineRenderer::SetGlow(float width, Color color, int layers) {
  glowWidth_ = std::max(width, 0.0f);
  glowColor_ = color;
  glowLayers_ = std::clamp(layers, 1, kMaxGlowLayers);
}

void LineRenderer::OnEnabled() { slot_.Register(*this, &LineRenderer::Draw); }
void LineRenderer::OnDisabled() { slot_.Unregister(); }

bool LineRenderer::Prepare() {
  const size_t n = positions_.size();
  if (n < 2) return false;
  points_.resize(n);
  miters_.resize(n);
  const SceneObject& object = Object();
  for (size_t i = 0; i < n; ++i)
    points_[i] = (useWorldSpace_ ? positions_[i] : object.TransformPoint(positions_[i])).xy();

  // Segment directions first (in miters_); a zero-length segment takes the one before it, the
  // leading ones the first real direction.
  Vec2 last{}, first{};
  for (size_t i = 0; i + 1 < n; ++i) {
    Vec2 d = (points_[i + 1] - points_[i]).Normalized();
    if (d == Vec2{}) d = last;
    if (first == Vec2{}) first = d;
    miters_[i] = last = d;
  }
  if (first == Vec2{}) return false;
  for (size_t i = 0; i + 1 < n && miters_[i] == Vec2{}; ++i) miters_[i] = first;

  // Then each point's mitre: along the bisector of the normals of its two segments, long enough
  // that the strip keeps its width on both.
  Vec2 in = miters_[0];
  for (size_t i = 0; i < n; ++i) {
    const Vec2 out = i + 1 < n ? miters_[i] : in;
    const Vec2 normalIn = Perpendicular(in), normalOut = Perpendicular(out);
    const Vec2 sum = normalIn + normalOut;
    const float length = sum.Magnitude();
    if (length < 1e-4f) {
      miters_[i] = normalOut;  // the line turns straight back
    } else {
      const Vec2 bisector = sum / length;
      const float cosine = Vec2::Dot(bisector, normalOut);
      miters_[i] = bisector * std::min(1 / cosine, kMaxMiter);
    }
    in = out;
  }
  return true;
}

void LineRenderer::Draw(Behaviour& self, DrawContext& context) {
  auto& r = static_cast<LineRenderer&>(self);
  const bool core =
      std::max(r.startWidth_, r.endWidth_) > 0 && std::max(r.startColor_.a, r.endColor_.a) > 0;
  const int glows = r.glowWidth_ > 0 && r.glowColor_.a > 0 ? r.glowLayers_ : 0;
  if ((!core && glows == 0) || !r.Prepare()) return;

  const size_t n = r.points_.size();
  const float reach = (std::max(r.startWidth_, r.endWidth_) + r.glowWidth_) * 0.5f * kMaxMiter;
  Vec2 lo = r.points_[0], hi = r.points_[0];
  for (const Vec2& p : r.points_) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  if (!context.view.Overlaps(lo - Vec2{reach, reach}, hi + Vec2{reach, reach})) return;

  // The white block, sampled inside its border so every quad stays flat.
  static const Sprite* const white = &SpriteLibrary::Global().White();  // lives as long as we do
  const Texture& texture = *white->texture;
  const Vec2 uv{texture.U(white->x + white->width * 0.5f),
                texture.V(white->y + white->height * 0.5f, false)};
  const int strips = glows + (core ? 1 : 0);
  const int segments = static_cast<int>(n - 1);
  const SortKey key = r.KeyAt(r.Object().Position().y, r.slot_.Serial());
  DrawVertex* v = context.list.AddQuads(key, texture, strips * segments).data();

  const float last = static_cast<float>(n - 1);
  auto halfWidth = [&](size_t i) {
    return (r.startWidth_ + (r.endWidth_ - r.startWidth_) * (static_cast<float>(i) / last)) * 0.5f;
  };
  // One strip: `extra` world units wider than the line, in one colour or the line's blend. Each
  // point's width and colour are worked out once and shared by the two segments that meet there.
  auto strip = [&](float extra, const Color* flat) {
    const Color32 flatColor = flat ? Color32::FromColor(*flat) : Color32{};
    auto colorAt = [&](size_t i) {
      return flat ? flatColor
                  : Color32::FromColor(
                        Lerp(r.startColor_, r.endColor_, static_cast<float>(i) / last));
    };
    float h0 = halfWidth(0) + extra * 0.5f;
    Color32 c0 = colorAt(0);
    for (size_t i = 0; i + 1 < n; ++i) {
      const float h1 = halfWidth(i + 1) + extra * 0.5f;
      const Color32 c1 = colorAt(i + 1);
      const Vec2 a = r.points_[i], b = r.points_[i + 1];
      const Vec2 ma = r.miters_[i] * h0, mb = r.miters_[i + 1] * h1;
      *v++ = {a + ma, c0, uv};
      *v++ = {b + mb, c1, uv};
      *v++ = {b - mb, c1, uv};
      *v++ = {a - ma, c0, uv};
      h0 = h1;
      c0 = c1;
    }
  };
  for (int layer = 0; layer < glows; ++layer)  // the widest, faintest rim first
    strip(r.glowWidth_ * static_cast<float>(glows - layer) / static_cast<float>(glows),
          &r.glowColor_);
  if (core) strip(0, nullptr);
}

}  // namespace engine
