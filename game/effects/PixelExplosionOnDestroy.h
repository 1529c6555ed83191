#pragma once
// PixelExplosionOnDestroy: when its object is destroyed, its sprite bursts into a spray of
// single-pixel quads (ShatterSprite): each opaque pixel of the first sixth of the picture in
// each direction becomes a clone of QuadTemplate showing that pixel's colour, with a PixelDebris
// that flings it, under a new container object at the object's position (a child of the
// EffectManager's PixelHolder while there is one). The container stays when its quads are gone.
//
// Nothing shatters when the object goes because the application quits (isQuitting); a restart
// through the relay scene is not a quit, so what it destroys shatters.
#include "engine/render/Sprite.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

class PixelExplosionOnDestroy : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<PixelExplosionOnDestroy>& kind);
  // Pixels darker than this in alpha are left out.
  static constexpr float kMinAlpha = 0.1f;
  // One quad for each opaque pixel among the first 1/kSampledPart of the columns and rows.
  static constexpr int kSampledPart = 6;

  engine::Ref<engine::SceneObject> QuadTemplate;  // a unit quad with a MeshRenderer
  bool isQuitting = false;

  void ShatterSprite();

  void OnDestroyed() override;
  void OnApplicationQuit() override { isQuitting = true; }

 private:
  // The quads of the opaque sampled pixels, under `container`.
  void Spray(const engine::Sprite& sprite, engine::SceneObject& container);
};

}  // namespace game
