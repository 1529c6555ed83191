/*
 * Ticks the installed client at the start of a frame and then runs the event queue, so events
 * posted during that tick reach their handlers in the same frame.
 */
#include "engine/ads/AdsFrame.h"

#include "engine/ads/AdClient.h"
#include "engine/ads/MainThreadQueue.h"

namespace engine::ads {
namespace {

class AdsFrame final : public EngineSystem {
 public:
  void BeginFrame() override {
    Client().BeginFrame();
    AdEvents().RunPending();
  }
  void SceneUnloaded() override { Client().SceneUnloaded(); }
};

}  // namespace

std::unique_ptr<EngineSystem> MakeAdsFrame() { return std::make_unique<AdsFrame>(); }

void ResetRunState() {
  AdEvents().Clear();
  Client().Reset();
}

}  // namespace engine::ads
