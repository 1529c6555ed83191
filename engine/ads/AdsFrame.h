#pragma once
// The advertising client's part in the frame: a standing system of every engine (Engine.h,
// registered by engine/RunState.h), so every engine, a test's included, delivers advertising
// events.
//   BeginFrame     the installed client's BeginFrame, then every event waiting in AdEvents()
//   SceneUnloaded  the installed client's SceneUnloaded
#include <memory>

#include "engine/loop/Engine.h"

namespace engine::ads {

std::unique_ptr<EngineSystem> MakeAdsFrame();

// A new engine's start: events of an earlier run are dropped, the client forgets its work.
void ResetRunState();

}  // namespace engine::ads
