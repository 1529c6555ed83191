/*
 * Replays a script's actions in list order as their times come. Presses, drags and key taps queue
 * steps in the pointer driver and hold back what follows until it is idle; screenshots, focus
 * changes and platform events act at once. BeforeFrame serves running frames, and WhileAway the
 * time when none run.
 */
#include "app/drivers/Script.h"

#include "app/drivers/UiTargets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/RenderSystem.h"

namespace app {
namespace {

bool NeedsNoFrame(const ScriptAction& action) {
  return action.kind == ScriptAction::Focus || action.kind == ScriptAction::Platform;
}

}  // namespace

// Only the action at next_ is looked at, so one listed later waits even if its time is earlier.
// The 1e-9 absorbs rounding in the summed clock.
void ScriptPlayer::BeforeFrame(double unscaledSeconds, engine::RenderSystem* render) {
  // One on-screen action at a time, each given the frames it needs; keys and pictures at once.
  while (next_ < actions_.size() && actions_[next_].at <= unscaledSeconds + 1e-9 && !driver_.Busy())
    Start(actions_[next_++], render);
  // Comes after the starts, so an action due now makes its first step in this same frame.
  driver_.BeforeFrame();
}

// Stops at the first action that needs a frame, which keeps the order. Screenshots are among
// those, so the null renderer is never asked for one.
void ScriptPlayer::WhileAway(double seconds) {
  while (next_ < actions_.size() && actions_[next_].at <= seconds + 1e-9 &&
         NeedsNoFrame(actions_[next_]))
    Start(actions_[next_++], nullptr);
}

void ScriptPlayer::Start(const ScriptAction& action, engine::RenderSystem* render) {
  engine::Vec2 at;
  switch (action.kind) {
    case ScriptAction::Press:
      if (PressPoint(action.name, at))
        driver_.Click(at);
      else
        engine::log::Warning("script line {}: nothing pressable named \"{}\"", action.line,
                             engine::log::Shown(action.name));
      break;
    case ScriptAction::Key:
      driver_.Tap(action.key);
      break;
    case ScriptAction::Drag:
      if (WidgetCentre(action.name, at)) {
        const float scale = CanvasScaleOf(action.name);
        // At a scale of 2, a delta of (10, 30) becomes (20, -60) screen pixels.
        driver_.Drag(at, {action.delta.x * scale, -action.delta.y * scale});  // screen y is down
      } else {
        engine::log::Warning("script line {}: nothing to drag named \"{}\"", action.line,
                             engine::log::Shown(action.name));
      }
      break;
    case ScriptAction::Screenshot:
      // A missing renderer counts as a failed screenshot too.
      if (!render || !render->SaveScreenshot(action.name)) ++screenshotsFailed_;
      break;
    case ScriptAction::Focus:
      engine::Engine::Current().SetApplicationFocus(action.hasFocus);
      break;
    case ScriptAction::Platform: {
      // A removal names the device the game plays on, as the platform's would.
      const engine::AudioSystem* audio = engine::AudioSystem::Current();
      const uint32_t which = action.event == engine::PlatformEvent::AudioDeviceRemoved && audio
                                 ? audio->DeviceId()
                                 : 0;
      std::string error;
      if (!engine::PushPlatformEvent(action.event, which, error))
        engine::log::Warning("script line {}: the event was not sent: {}", action.line, error);
      break;
    }
  }
}

}  // namespace app
