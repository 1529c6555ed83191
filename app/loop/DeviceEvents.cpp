/*
 * Passes the pump's device events, in the order they were listed, to the audio or render system.
 */
#include "app/loop/DeviceEvents.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace app {

void HandOnDeviceEvents(const engine::EventPump& events, engine::AudioSystem& audio,
                        engine::RenderSystem& render) {
  // Reads the list without emptying it, so call this once per pump or the same events are handled
  // twice.
  for (const engine::DeviceEvent& event : events.DeviceEvents()) {
    switch (event.kind) {
      case engine::DeviceEvent::AudioRemoved:
        // A removal carries the device's id, while an addition is passed on without one.
        audio.DeviceRemoved(event.which);
        break;
      case engine::DeviceEvent::AudioAdded:
        audio.DeviceAdded();
        break;
      case engine::DeviceEvent::DisplayLost:
        engine::log::Warning("display {} disconnected: the game goes on", event.which);
        break;
      case engine::DeviceEvent::RendererReset:
        render.RendererReset();
        break;
      case engine::DeviceEvent::RenderTargetsReset:
        render.RenderTargetsReset();
        break;
    }
  }
}

}  // namespace app
