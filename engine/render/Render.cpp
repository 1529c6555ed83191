/*
 * Enters the drawing behaviours in the global kind registry under the names that scene data gives
 * as "kind", so a renamed string here no longer matches scenes written with the old one.
 */
#include "engine/render/Render.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Registry.h"

namespace engine {

void RegisterRenderKinds() {
  auto& r = KindRegistry::Global();
  r.Register<SpriteRenderer>("SpriteRenderer");
  r.Register<Camera>("Camera");
  r.Register<RenderSettings>("RenderSettings");
  r.Register<WorldText>("WorldText");
  r.Register<ParticleSystem>("ParticleSystem");
  r.Register<MeshRenderer>("MeshRenderer");
  r.Register<LineRenderer>("LineRenderer");
}

}  // namespace engine
