/*
 * Requests the main scene as soon as this behaviour starts.
 */
#include "game/core/DummySceneReloader.h"

#include "engine/loop/Engine.h"

namespace game {

void DummySceneReloader::OnStart() { engine::SceneManager::LoadScene(kMainScene); }

}  // namespace game
