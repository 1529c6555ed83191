/*
 * Gives the engine one entry point for kind registration, which calls each subsystem's own
 * registration function in turn.
 */
#include "engine/EngineKinds.h"

#include "engine/ads/AdPage.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"

namespace engine {

void RegisterEngineKinds() {
  RegisterPhysicsKinds();
  RegisterAudioKinds();
  RegisterRenderKinds();
  RegisterUiKinds();
  ads::RegisterAdsKinds();
}

}  // namespace engine
