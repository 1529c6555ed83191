/*
 * Drains SDL's event queue once per call and sorts what it finds: each event goes to the input
 * code first, then updates the window and background flags, then may add an entry to the device
 * list. Focus and visibility flags and the quit flag carry over from one pump to the next, while
 * the device list holds one pump's worth. PushPlatformEvent feeds the same queue from the other
 * end, so a pushed event is seen only when a later Pump polls it.
 */
#include "engine/platform/EventPump.h"

#include <SDL.h>

#include "engine/input/SdlEvents.h"

namespace engine {
namespace {

// A pump hears a handful of device events in one frame at most; room for them is made once.
constexpr size_t kDeviceEventsReserved = 16;

}  // namespace

EventPump::EventPump() { devices_.reserve(kDeviceEventsReserved); }

EventPump::~EventPump() {
  // SDL counts the starts of a subsystem, so only a pump that made the start in StartHeadless
  // gives one back; otherwise the queue could stop under its other users.
  if (ownsQueue_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

std::unique_ptr<EventPump> EventPump::StartHeadless(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  auto pump = std::make_unique<EventPump>();
  pump->ownsQueue_ = true;
  return pump;
}

bool EventPump::Pump(const sdl_input::ScreenMapping& screen) {
  // Clearing keeps the vector's capacity, so the room reserved in the constructor serves later
  // frames too.
  devices_.clear();
  SDL_Event event;
  // A quit does not end the loop: events queued behind it are still handled, and open_ is never
  // set back to true.
  while (SDL_PollEvent(&event)) {
    sdl_input::HandleEvent(event, screen);
    TrackFocus(event);
    TrackDevice(event);
    if (event.type == SDL_QUIT) open_ = false;
    // SDL adds SDL_QUIT by itself only when the last window closes, so a close request counts on
    // its own.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) open_ = false;
  }
  return open_;
}

bool EventPump::Pump() { return Pump(sdl_input::ScreenMapping{}); }

// Each flag follows its own pair of events. After minimise, focus lost and restore, minimised_ is
// false but inputFocus_ stays false until a focus gain arrives.
void EventPump::TrackFocus(const SDL_Event& event) {
  switch (event.type) {
    // The earliest word of going away, and the word that the app is fully back.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      background_ = true;
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      return;
    case SDL_WINDOWEVENT:
      break;
    default:
      return;
  }
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      inputFocus_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      inputFocus_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    // Maximising also brings a minimised window back on screen, so either event clears the flag.
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      hidden_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
      hidden_ = false;
      break;
    default:
      break;
  }
}

void EventPump::TrackDevice(const SDL_Event& event) {
  switch (event.type) {
    // Microphones come and go too; only output devices play the game's sound.
    case SDL_AUDIODEVICEREMOVED:
      if (!event.adevice.iscapture)
        devices_.push_back({DeviceEvent::AudioRemoved, event.adevice.which});
      break;
    case SDL_AUDIODEVICEADDED:
      // For an added device SDL's `which` is a device index, not the instance id a removal
      // carries, so the two numbers cannot be matched.
      if (!event.adevice.iscapture)
        devices_.push_back({DeviceEvent::AudioAdded, event.adevice.which});
      break;
    case SDL_DISPLAYEVENT:
      if (event.display.event == SDL_DISPLAYEVENT_DISCONNECTED)
        devices_.push_back({DeviceEvent::DisplayLost, event.display.display});
      break;
    case SDL_RENDER_DEVICE_RESET:
      devices_.push_back({DeviceEvent::RendererReset, 0});
      break;
    case SDL_RENDER_TARGETS_RESET:
      devices_.push_back({DeviceEvent::RenderTargetsReset, 0});
      break;
    default:
      break;
  }
}

bool PushPlatformEvent(PlatformEvent kind, uint32_t which, std::string& error) {
  // Zeroed, so fields that a case below leaves alone, such as the window id, reach the readers as
  // 0.
  SDL_Event event{};
  auto window = [&](Uint8 change) {
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
  };
  switch (kind) {
    case PlatformEvent::AudioDeviceRemoved:
    case PlatformEvent::AudioDeviceAdded:
      event.type =
          kind == PlatformEvent::AudioDeviceRemoved ? SDL_AUDIODEVICEREMOVED : SDL_AUDIODEVICEADDED;
      event.adevice.which = which;
      // TrackDevice drops capture devices, so the event has to say it is an output.
      event.adevice.iscapture = 0;
      break;
    case PlatformEvent::WindowMinimised:
      window(SDL_WINDOWEVENT_MINIMIZED);
      break;
    case PlatformEvent::WindowRestored:
      window(SDL_WINDOWEVENT_RESTORED);
      break;
    case PlatformEvent::WindowFocusLost:
      window(SDL_WINDOWEVENT_FOCUS_LOST);
      break;
    case PlatformEvent::WindowFocusGained:
      window(SDL_WINDOWEVENT_FOCUS_GAINED);
      break;
    case PlatformEvent::DisplayDisconnected:
      event.type = SDL_DISPLAYEVENT;
      event.display.event = SDL_DISPLAYEVENT_DISCONNECTED;
      event.display.display = which;
      break;
    case PlatformEvent::RenderDeviceReset:
      event.type = SDL_RENDER_DEVICE_RESET;
      break;
    case PlatformEvent::RenderTargetsReset:
      event.type = SDL_RENDER_TARGETS_RESET;
      break;
  }
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
    error = "no event queue is running";
    return false;
  }
  if (SDL_PushEvent(&event) < 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
