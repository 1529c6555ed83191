/*
 * Turns a destroyed object's sprite into many small quads that fly apart. Destruction leads to
 * ShatterSprite, which makes a container at the object's place, and Spray fills it with one quad
 * per sampled pixel. From then on each quad's PixelDebris moves it, as the source object is going
 * away.
 */
#include "game/effects/PixelExplosionOnDestroy.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "game/effects/EffectManager.h"
#include "game/effects/PixelDebris.h"

namespace game {

void PixelExplosionOnDestroy::Describe(engine::KindBuilder<PixelExplosionOnDestroy>& kind) {
  kind.Field("QuadTemplate", &PixelExplosionOnDestroy::QuadTemplate)
      .Field("isQuitting", &PixelExplosionOnDestroy::isQuitting);
}

void PixelExplosionOnDestroy::OnDestroyed() {
  if (!isQuitting) ShatterSprite();
}

void PixelExplosionOnDestroy::ShatterSprite() {
  engine::SceneObject& self = Object();
  engine::Scene& scene = *self.GetScene();
  const engine::SpriteRenderer* renderer = self.GetBehaviourInChildren<engine::SpriteRenderer>();
  const engine::Sprite* sprite = renderer ? renderer->GetSprite() : nullptr;
  // HasInstance is asked first because Instance would create a manager when none exists, here in
  // the middle of a destruction.
  engine::SceneObject* holder =
      EffectManager::HasInstance() ? EffectManager::Instance().PixelHolder.Get() : nullptr;
  engine::SceneObject& container = scene.CreateObject("PixelExplosion", holder);
  container.SetPosition(self.Position());
  if (sprite) Spray(*sprite, container);
  // Half as wide as the object and flattened: the spray reads as pixels on the ground.
  const engine::Vec3 scale = self.LocalScale();
  container.SetLocalScale({scale.x * 0.5f, scale.y / 2.2f, 0});
}

void PixelExplosionOnDestroy::Spray(const engine::Sprite& sprite, engine::SceneObject& container) {
  const engine::SceneObject* quadTemplate = QuadTemplate.Get();
  // The sprite's own picture, not the atlas it is packed in.
  const int w = sprite.PixelWidth(), h = sprite.PixelHeight();
  // Below six pixels either way the loops would have nothing to sample. The check also keeps fw -
  // 1 and fh - 1 above zero for the divisions below.
  if (!quadTemplate || w < kSampledPart || h < kSampledPart) return;
  engine::Scene& scene = *container.GetScene();
  const engine::Vec3 at = Object().Position();
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Four picture columns wide: for a 32-pixel sprite a quad measures 0.125 while columns lie 0.031
  // apart, so neighbours overlap.
  const float size = 4 / fw;
  // A 32 by 32 sprite gives 5 columns and 5 rows, at most 25 quads.
  for (int i = 0; i < w / kSampledPart; ++i) {
    for (int j = 0; j < h / kSampledPart; ++j) {
      if (sprite.GetPixel(i, j).a < kMinAlpha) continue;
      engine::SceneObject& quad = scene.Clone(*quadTemplate, at, &container);
      if (quad.Parent() != &container) return;  // cloning refused: a runaway frame
      quad.AddBehaviour<PixelDebris>().ExplosionPoint = at.xy();
      quad.SetLocalScale({size, size, size});
      if (engine::MeshRenderer* mesh = quad.GetBehaviourInChildren<engine::MeshRenderer>()) {
        mesh->GetMaterial().SetMainTexture(&sprite);
        // All four corners on one point of the picture: the quad shows that pixel's colour.
        const engine::Vec2 uv{i / (fw - 1), j / (fh - 1)};
        mesh->SetUVs({uv, uv, uv, uv});
      }
      quad.SetLocalPosition({i / fw - 0.5f, j / fh - 0.5f, -0.5f});
    }
  }
}

}  // namespace game
