#include "game/RegisterKinds.h"

#include "engine/scene/Registry.h"
#include "game/core/DummySceneReloader.h"
#include "game/core/TimeManager.h"

namespace game {

void RegisterKinds() {
  auto& r = engine::KindRegistry::Global();
  // One line per behaviour kind; its fields and methods are described in its own files.
  r.Register<TimeManager>("TimeManager");
  r.Register<DummySceneReloader>("DummySceneReloader");
}

}  // namespace game
