#pragma once
// Hands what the platform said of its devices during the last pump to the systems that own
// them: the sound device to the audio, the renderer's resets to the drawing. A display that went
// away only needs saying: the window lives on on another (the platform moves it there).
#include "engine/platform/EventPump.h"

namespace engine {
class AudioSystem;
class RenderSystem;
}  // namespace engine

namespace app {

void HandOnDeviceEvents(const engine::EventPump& events, engine::AudioSystem& audio,
                        engine::RenderSystem& render);

}  // namespace app
