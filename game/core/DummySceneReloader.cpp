#include "game/core/DummySceneReloader.h"

#include "engine/loop/Engine.h"
#include "game/core/RunModifiers.h"

namespace game {

void DummySceneReloader::OnStart() {
  // The next run starts from nothing the last one added.
  RunModifiers::Reset();
  engine::SceneManager::LoadScene(kMainScene);
}

}  // namespace game
