#pragma once
// SpriteRenderer: draws one sprite at its object's world transform (position, rotation in
// degrees counter-clockwise, lossy scale), placed by the sprite's pivot.
//
// Scene data: {"kind": "SpriteRenderer", "fields": {
//                "Sprite": "cat_0", "Color": [1, 1, 1, 1], "SortingLayer": "Characters",
//                "OrderInLayer": 0, "FlipX": false, "FlashColor": [1, 1, 1], "_FlashAmount": 0}}
//
// Draw order: see SortKey (engine/render/DrawList.h). "Color" multiplies the sprite. FlipX
// mirrors it about its pivot. The flash amount (0..1) blends the sprite toward a flat flash
// colour: at 1 it is a silhouette in "FlashColor" (white by default), the hit flash.
//
// No sprite (null) draws nothing. Only enabled renderers of active objects draw, and only when
// their bounds touch the camera's view.
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/render/SortedRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/WorldDrawables.h"
#include "engine/scene/Registry.h"

namespace engine {

class SpriteRenderer : public SortedRenderer {  // the layer and order: SortedRenderer
 public:
  static void Describe(KindBuilder<SpriteRenderer>& k);

  const Sprite* GetSprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }

  float FlashAmount() const { return flashAmount_; }
  void SetFlashAmount(float amount);  // clamped to 0..1
  Color FlashColor() const { return flashColor_; }
  void SetFlashColor(Color color) { flashColor_ = color; }
  // Named material parameters; the sprite material has one: "_FlashAmount". Other names are one
  // log line each and ignored (read as 0).
  void SetMaterialFloat(std::string_view name, float value);
  float GetMaterialFloat(std::string_view name) const;

  // The world box around the drawn sprite; empty at the object's position without a sprite.
  engine::Bounds Bounds() const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Quad {
    Vec3 position;   // the object's world position
    Vec2 corner[4];  // top-left, top-right, bottom-right, bottom-left, as drawn
    float u0, u1;    // left and right texture edges in pixels (swapped when mirrored)
    float v0, v1;    // top and bottom
  };
  static void Draw(Behaviour& self, DrawContext& context);
  bool MakeQuad(Quad& quad) const;

  const Sprite* sprite_ = nullptr;
  Color color_{};
  bool flipX_ = false;
  Color flashColor_{};
  float flashAmount_ = 0;

  DrawableSlot slot_;
};

}  // namespace engine
