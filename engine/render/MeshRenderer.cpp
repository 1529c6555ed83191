#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

enum Corner { kBottomLeft, kBottomRight, kTopLeft, kTopRight };

// One piece of a quad's side along one texture axis: the stretch [s0, s1] of the side (0..1)
// whose coordinates lie in the repeat of the picture that starts at `tile`.
struct Piece {
  float s0 = 0, s1 = 1, tile = 0;
};
// A quad that repeats the picture more often than this along an axis is drawn in one piece,
// its coordinates held inside the picture.
constexpr int kMaxPieces = 4;

// Cuts the side whose coordinate runs from `from` to `to` where it crosses a repeat of the
// picture; returns the number of pieces.
int Cut(float from, float to, Piece (&out)[kMaxPieces]) {
  const float lo = std::min(from, to), hi = std::max(from, to);
  const float first = std::floor(lo);
  const float last = std::max(first, std::ceil(hi) - 1);  // a side ending on a seam stops there
  const int count = static_cast<int>(last - first) + 1;
  if (hi == lo || count == 1 || count > kMaxPieces) {
    out[0] = {0, 1, first};
    return 1;
  }
  for (int k = 0; k < count; ++k) {
    const float tile = first + static_cast<float>(k);
    const float s0 = (std::max(lo, tile) - from) / (to - from);
    const float s1 = (std::min(hi, tile + 1) - from) / (to - from);
    out[k] = {std::min(s0, s1), std::max(s0, s1), tile};
  }
  return count;
}

}  // namespace

void MeshRenderer::Describe(KindBuilder<MeshRenderer>& k) {
  k.Field("Material", &MeshRenderer::material_).Range("Color", 0, 1);
  DescribeSorting(k);
}

void MeshRenderer::OnEnabled() { slot_.Register(*this, &MeshRenderer::Draw); }
void MeshRenderer::OnDisabled() { slot_.Unregister(); }

void MeshRenderer::Corners(Vec2 (&corner)[4], Vec3& at) const {
  const SceneObject& object = Object();
  const Vec3 scale = object.LossyScale();
  const float hx = 0.5f * scale.x, hy = 0.5f * scale.y;
  const Vec2 local[4] = {{-hx, -hy}, {hx, -hy}, {-hx, hy}, {hx, hy}};
  at = object.Position();
  const float degrees = object.Rotation();
  if (degrees == 0) {
    for (int i = 0; i < 4; ++i) corner[i] = at.xy() + local[i];
    return;
  }
  const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  for (int i = 0; i < 4; ++i)
    corner[i] = at.xy() + Vec2{c * local[i].x - s * local[i].y, s * local[i].x + c * local[i].y};
}

engine::Bounds MeshRenderer::Bounds() const {
  Vec2 corner[4];
  Vec3 at;
  Corners(corner, at);
  engine::Bounds box{Vec3(corner[0].x, corner[0].y, at.z), {}};
  for (int i = 1; i < 4; ++i) box.Encapsulate({corner[i].x, corner[i].y, at.z});
  return box;
}

void MeshRenderer::Draw(Behaviour& self, DrawContext& context) {
  auto& r = static_cast<MeshRenderer&>(self);
  const Sprite* sprite = r.material_.MainTexture();
  const Color color = r.material_.GetColor();
  if (!sprite || !sprite->texture || sprite->width <= 0 || sprite->height <= 0 || color.a <= 0)
    return;
  Vec2 corner[4];
  Vec3 at;
  r.Corners(corner, at);
  Vec2 lo = corner[0], hi = corner[0];
  for (int i = 1; i < 4; ++i) {
    lo = {std::min(lo.x, corner[i].x), std::min(lo.y, corner[i].y)};
    hi = {std::max(hi.x, corner[i].x), std::max(hi.y, corner[i].y)};
  }
  if (!context.view.Overlaps(lo, hi)) return;

  const Vec2 offset = r.material_.MainTextureOffset();
  Vec2 uv[4];
  for (int i = 0; i < 4; ++i) uv[i] = r.uvs_[i] + offset;
  const Texture& texture = *sprite->texture;
  const Color32 c = Color32::FromColor(color);
  const SortKey key = r.KeyAt(at.y, r.slot_.Serial());
  auto vertex = [&](Vec2 position, Vec2 inPicture) -> DrawVertex {
    const Vec2 p = sprite->TexturePoint(inPicture);
    return {position, c, {texture.U(p.x), texture.V(p.y, false)}};
  };

  if (uv[0] == uv[1] && uv[0] == uv[2] && uv[0] == uv[3]) {
    // One point of the picture: the quad shows the whole of the pixel under it. (Drawn as that
    // pixel's square, not as a point: renderers may take a texture area of nothing for none.)
    const Vec2 tile{std::floor(uv[0].x), std::floor(uv[0].y)};
    const Vec2 p = sprite->TexturePoint(uv[0] - tile);
    const float u0 = texture.U(std::floor(p.x)), u1 = texture.U(std::floor(p.x) + 1);
    const float v0 = texture.V(std::floor(p.y), false), v1 = texture.V(std::floor(p.y) + 1, false);
    DrawVertex* v = context.list.AddQuads(key, texture, 1).data();
    v[0] = {corner[kTopLeft], c, {u0, v0}};
    v[1] = {corner[kTopRight], c, {u1, v0}};
    v[2] = {corner[kBottomRight], c, {u1, v1}};
    v[3] = {corner[kBottomLeft], c, {u0, v1}};
    return;
  }

  const bool alignedU =
      uv[kBottomLeft].x == uv[kTopLeft].x && uv[kBottomRight].x == uv[kTopRight].x;
  const bool alignedV =
      uv[kBottomLeft].y == uv[kBottomRight].y && uv[kTopLeft].y == uv[kTopRight].y;
  if (!alignedU || !alignedV) {
    // Coordinates that vary across both axes: one piece, taken into the repeat where its
    // lowest coordinates lie (and held inside the picture).
    Vec2 least = uv[0];
    for (const Vec2& t : uv) least = {std::min(least.x, t.x), std::min(least.y, t.y)};
    const Vec2 tile{std::floor(least.x), std::floor(least.y)};
    DrawVertex* v = context.list.AddQuads(key, texture, 1).data();
    v[0] = vertex(corner[kTopLeft], uv[kTopLeft] - tile);
    v[1] = vertex(corner[kTopRight], uv[kTopRight] - tile);
    v[2] = vertex(corner[kBottomRight], uv[kBottomRight] - tile);
    v[3] = vertex(corner[kBottomLeft], uv[kBottomLeft] - tile);
    return;
  }

  // u runs along the bottom edge, v up the left edge: cut both where they cross a seam.
  Piece across[kMaxPieces], up[kMaxPieces];
  const int nu = Cut(uv[kBottomLeft].x, uv[kBottomRight].x, across);
  const int nv = Cut(uv[kBottomLeft].y, uv[kTopLeft].y, up);
  const Vec2 origin = corner[kBottomLeft];
  const Vec2 alongU = corner[kBottomRight] - origin, alongV = corner[kTopLeft] - origin;
  const float u0 = uv[kBottomLeft].x, du = uv[kBottomRight].x - u0;
  const float v0 = uv[kBottomLeft].y, dv = uv[kTopLeft].y - v0;
  DrawVertex* v = context.list.AddQuads(key, texture, nu * nv).data();
  for (int a = 0; a < nu; ++a) {
    for (int b = 0; b < nv; ++b, v += 4) {
      const Piece& pu = across[a];
      const Piece& pv = up[b];
      auto point = [&](float s, float t) {
        return vertex(origin + alongU * s + alongV * t,
                      {u0 + du * s - pu.tile, v0 + dv * t - pv.tile});
      };
      v[0] = point(pu.s0, pv.s1);
      v[1] = point(pu.s1, pv.s1);
      v[2] = point(pu.s1, pv.s0);
      v[3] = point(pu.s0, pv.s0);
    }
  }
}

}  // namespace engine
