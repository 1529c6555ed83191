/*
 * Advances a texture offset by frame time and hands it to one material of the MeshRenderer on the
 * same object.
 */
#include "game/effects/AnimatedUVs.h"

#include "engine/loop/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace game {

void AnimatedUVs::Describe(engine::KindBuilder<AnimatedUVs>& kind) {
  kind.Field("materialIndex", &AnimatedUVs::materialIndex)
      .Field("uvAnimationRate", &AnimatedUVs::uvAnimationRate)
      .Range(-1000, 1000)
      .Field("textureName", &AnimatedUVs::textureName)
      .Field("uvOffset", &AnimatedUVs::uvOffset);
}

void AnimatedUVs::OnLateFrame() {
  // The offset grows before the renderer is checked, so a disabled renderer that comes back shows
  // the picture where it would have scrolled to by then.
  uvOffset += uvAnimationRate * engine::Time::DeltaTime();
  engine::MeshRenderer* renderer = GetBehaviour<engine::MeshRenderer>();
  if (!renderer || !renderer->Enabled()) return;
  if (engine::Material* material = renderer->GetMaterial(materialIndex))
    material->SetTextureOffset(textureName, uvOffset);
}

}  // namespace game
