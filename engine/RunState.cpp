/*
 * Gathers the per-run resets of the render, interface and advertising modules into one function
 * and registers it with the frame loop, next to the factory for the advertising frame system.
 */
#include "engine/RunState.h"

#include "engine/ads/AdsFrame.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldDrawables.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiInput.h"

namespace engine {
namespace {

// State missing from this list carries over from one engine to the next.
void ResetModulesAboveTheLoop() {
  Overlay::Current().Reset();
  Camera::ForgetAll();
  RenderSettings::ForgetAll();
  WorldDrawables::Global().Reset();
  Canvas::ForgetAll();
  UiInput::Reset();
  ads::ResetRunState();
}

}  // namespace

void RegisterRunState() {
  OnRunStateReset(&ResetModulesAboveTheLoop);
  // Every engine, a test's included, delivers advertising events.
  AddStandingSystem(&ads::MakeAdsFrame);
}

}  // namespace engine
