/*
 * Turns a sprite, its tint and its flash amount into textured quads in the frame's draw list.
 * Enabling registers the static Draw callback in slot_ and disabling removes it. When called, Draw
 * gets the world corners and texture edges from MakeQuad, drops quads outside the view, then
 * writes the sprite, its silhouette or both. Bounds uses the same MakeQuad, so the reported box
 * matches what is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr std::string_view kFlashAmount = "_FlashAmount";

void WarnUnknownParameter(std::string_view name) {
  // The set lives as long as the process, so a caller that repeats an unknown name every frame
  // logs it once.
  static std::set<std::string, std::less<>> warned;
  if (warned.emplace(name).second)
    log::Warning("sprite material has no parameter \"{}\" (it has {})", name, kFlashAmount);
}

}  // namespace

void SpriteRenderer::Describe(KindBuilder<SpriteRenderer>& k) {
  k.Field("Sprite", &SpriteRenderer::sprite_).Field("Color", &SpriteRenderer::color_).Range(0, 1);
  DescribeSorting(k)
      .Field("FlipX", &SpriteRenderer::flipX_)
      .Field("FlashColor", &SpriteRenderer::flashColor_)
      .Range(0, 1)
      .Field(std::string(kFlashAmount), &SpriteRenderer::flashAmount_)
      .Range(0, 1);
}

void SpriteRenderer::SetFlashAmount(float amount) { flashAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void SpriteRenderer::SetMaterialFloat(std::string_view name, float value) {
  if (name == kFlashAmount)
    SetFlashAmount(value);
  else
    WarnUnknownParameter(name);
}

float SpriteRenderer::GetMaterialFloat(std::string_view name) const {
  if (name == kFlashAmount) return flashAmount_;
  WarnUnknownParameter(name);
  return 0;
}

void SpriteRenderer::OnEnabled() { slot_.Register(*this, &SpriteRenderer::Draw); }
void SpriteRenderer::OnDisabled() { slot_.Unregister(); }

bool SpriteRenderer::MakeQuad(Quad& quad) const {
  const Sprite* s = sprite_;
  // On false the quad is left unfilled, so callers must return before reading it. The
  // pixelsPerUnit test also guards the divisions below.
  if (!s || !s->texture || s->width <= 0 || s->height <= 0 || s->pixelsPerUnit <= 0) return false;
  const SceneObject& object = Object();
  const Vec3 scale = object.LossyScale();
  const Vec2 size{s->width / s->pixelsPerUnit * scale.x, s->height / s->pixelsPerUnit * scale.y};
  // Edges are offsets from the pivot in world units: 32 pixels at 16 per unit and scale 1 are 2
  // wide, so pivot x 0.25 gives left -0.5 and right 1.5.
  float left = -s->pivot.x * size.x, right = (1 - s->pivot.x) * size.x;
  float bottom = -s->pivot.y * size.y, top = (1 - s->pivot.y) * size.y;
  quad.u0 = static_cast<float>(s->x);
  quad.u1 = static_cast<float>(s->x + s->width);
  quad.v0 = static_cast<float>(s->y);
  quad.v1 = static_cast<float>(s->y + s->height);
  // Negating both edges mirrors about the pivot: -0.5 and 1.5 become 0.5 and -1.5, which the swap
  // below orders as -1.5 to 0.5 with u0 and u1 exchanged. A negative x scale combined with FlipX
  // cancels out.
  if (flipX_) {
    left = -left;
    right = -right;
  }
  // Mirrored sprites (FlipX, negative scale) keep their corners in screen order and swap the
  // texture edges instead: an upright rectangle stays one, which the renderers draw fastest.
  if (left > right) {
    std::swap(left, right);
    std::swap(quad.u0, quad.u1);
  }
  if (bottom > top) {
    std::swap(bottom, top);
    std::swap(quad.v0, quad.v1);
  }
  quad.position = object.Position();
  const Vec2 at = quad.position.xy();
  const Vec2 local[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  const float degrees = object.Rotation();
  if (degrees == 0) {
    for (int i = 0; i < 4; ++i) quad.corner[i] = at + local[i];
  } else {
    // Counter-clockwise with y up: at 90 degrees the offset (1, 0) becomes (0, 1).
    const float c = std::cos(degrees * kDegToRad), sn = std::sin(degrees * kDegToRad);
    for (int i = 0; i < 4; ++i)
      quad.corner[i] =
          at + Vec2{c * local[i].x - sn * local[i].y, sn * local[i].x + c * local[i].y};
  }
  return true;
}

engine::Bounds SpriteRenderer::Bounds() const {
  Quad quad;
  if (!MakeQuad(quad)) return {Object().Position(), {}};
  // Starts from a corner, not the object's position, because a pivot outside the sprite would
  // otherwise stretch the box.
  engine::Bounds box{Vec3(quad.corner[0].x, quad.corner[0].y, quad.position.z), {}};
  for (int i = 1; i < 4; ++i)
    box.Encapsulate({quad.corner[i].x, quad.corner[i].y, quad.position.z});
  return box;
}

void SpriteRenderer::Draw(Behaviour& self, DrawContext& context) {
  auto& r = static_cast<SpriteRenderer&>(self);
  Quad quad;
  if (!r.MakeQuad(quad)) return;
  // Culling tests the upright box around the corners, so a rotated sprite may pass although only
  // its box touches the view.
  Vec2 lo = quad.corner[0], hi = quad.corner[0];
  for (int i = 1; i < 4; ++i) {
    lo = {std::min(lo.x, quad.corner[i].x), std::min(lo.y, quad.corner[i].y)};
    hi = {std::max(hi.x, quad.corner[i].x), std::max(hi.y, quad.corner[i].y)};
  }
  if (!context.view.Overlaps(lo, hi)) return;

  // Describe binds the scene field straight to flashAmount_, bypassing SetFlashAmount, so the
  // range is enforced here too.
  const float flash = std::clamp(r.flashAmount_, 0.0f, 1.0f);
  // At full flash the sprite itself is hidden under its silhouette: skip drawing it.
  const bool drawSprite = flash < 1 && r.color_.a > 0;
  // The sprite's own alpha scales the flash, so a fading sprite flashes more faintly: flash alpha
  // 1, sprite alpha 0.5 and amount 0.5 give 0.25.
  const Color flashColor{r.flashColor_.r, r.flashColor_.g, r.flashColor_.b,
                         r.flashColor_.a * r.color_.a * flash};
  const bool drawFlash = flashColor.a > 0;
  if (!drawSprite && !drawFlash) return;

  const Texture& texture = *r.sprite_->texture;
  const SortKey key = r.KeyAt(quad.position.y, r.slot_.Serial());
  std::span<DrawVertex> vertices =
      context.list.AddQuads(key, texture, (drawSprite ? 1 : 0) + (drawFlash ? 1 : 0));
  auto fill = [&](DrawVertex* v, Color color, bool silhouette) {
    const Color32 c = Color32::FromColor(color);
    const float u0 = texture.U(quad.u0), u1 = texture.U(quad.u1);
    // The silhouette differs only in v, which moves to the lower half of the GPU copy; its white
    // pixels then take the vertex colour unchanged.
    const float v0 = texture.V(quad.v0, silhouette), v1 = texture.V(quad.v1, silhouette);
    v[0] = {quad.corner[0], c, {u0, v0}};
    v[1] = {quad.corner[1], c, {u1, v0}};
    v[2] = {quad.corner[2], c, {u1, v1}};
    v[3] = {quad.corner[3], c, {u0, v1}};
  };
  DrawVertex* next = vertices.data();
  if (drawSprite) {
    fill(next, r.color_, false);
    next += 4;
  }
  // The silhouette follows the sprite's four vertices so that it blends over the sprite; without a
  // sprite quad it takes the first four.
  if (drawFlash) fill(next, flashColor, true);
}

}  // namespace engine
