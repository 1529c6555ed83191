#include "engine/render/Render.h"

#include "engine/scene/Registry.h"

namespace engine {

void RegisterRenderKinds() {
  auto& r = KindRegistry::Global();
  r.Register<SpriteRenderer>("SpriteRenderer");
  r.Register<Camera>("Camera");
  r.Register<RenderSettings>("RenderSettings");
}

}  // namespace engine
