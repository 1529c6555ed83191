/*
 * Resets the engine's parts by direct calls, then runs callbacks registered from outside. The
 * callback list itself survives a reset, so registering once covers each later run.
 */
#include "engine/RunState.h"

#include <algorithm>
#include <vector>

#include "engine/ads/AdsFrame.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldDrawables.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiInput.h"

namespace engine {
namespace {

// A function-local static is built on first use, so registering during static initialisation is
// safe too.
std::vector<void (*)()>& Resetters() {
  static std::vector<void (*)()> resetters;
  return resetters;
}

}  // namespace

void ResetRunState() {
  Time::Reset();
  Input::Reset();
  Overlay::Current().Reset();
  Camera::ForgetAll();
  RenderSettings::ForgetAll();
  WorldDrawables::Global().Reset();
  Canvas::ForgetAll();
  UiInput::Reset();
  ads::ResetRunState();
  // A callback must not register a new one here: growing the vector would invalidate this loop.
  for (auto reset : Resetters()) reset();
}

void OnRunStateReset(void (*reset)()) {
  auto& resetters = Resetters();
  // A function already listed is not added again, so callers may repeat their registration.
  if (std::find(resetters.begin(), resetters.end(), reset) == resetters.end())
    resetters.push_back(reset);
}

}  // namespace engine
