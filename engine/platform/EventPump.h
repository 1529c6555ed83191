#pragma once
// EventPump: SDL's event queue, read once per frame, before the frame: by the window, or in a
// headless run by a pump of its own (a script that stands in for the platform's events pushes
// them into the queue, and they take the very path a window's would). Input goes to
// engine::Input; the pump keeps what it hears of the application's state (input focus,
// minimised, hidden, sent to the background) and of devices that went, came or were reset, for
// the frame loop to hand on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {

namespace sdl_input {
struct ScreenMapping;
}

// A device the platform reported on during the last pump.
struct DeviceEvent {
  enum Kind { AudioRemoved, AudioAdded, DisplayLost, RendererReset, RenderTargetsReset };
  Kind kind = AudioRemoved;
  uint32_t which = 0;  // AudioRemoved: SDL's id of the device; DisplayLost: the display's index
};

class EventPump {
 public:
  EventPump();
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // A pump with SDL's event queue started for it and no video (headless); nullptr with SDL's
  // message in `error` when the queue cannot start.
  static std::unique_ptr<EventPump> StartHeadless(std::string& error);

  // Hands every pending event to engine::Input and tracks the rest; false once the user asked
  // to quit (closed the window).
  bool Pump(const sdl_input::ScreenMapping& screen);
  bool Pump();  // headless: no screen to map pointer positions onto
  // True while the window has input focus, is neither minimised nor hidden and the app is not
  // in the background. Focused until told otherwise: some displays (virtual ones, windows
  // without a window manager) never report focus at all, and the game must still run there.
  bool HasApplicationFocus() const { return inputFocus_ && OnScreen(); }
  // Neither minimised nor hidden, and the app not in the background: frames are worth drawing.
  bool OnScreen() const { return !minimised_ && !hidden_ && !background_; }
  // What the last Pump heard of devices, in order of arrival.
  const std::vector<DeviceEvent>& DeviceEvents() const { return devices_; }

 private:
  void TrackFocus(const SDL_Event& event);
  void TrackDevice(const SDL_Event& event);

  std::vector<DeviceEvent> devices_;
  bool ownsQueue_ = false;  // started SDL's events itself (headless)
  bool open_ = true;
  bool inputFocus_ = true;
  bool minimised_ = false;
  bool hidden_ = false;
  bool background_ = false;  // the phone sent the app away
};

// The platform's events a script stands in for, as SDL would report them.
enum class PlatformEvent {
  AudioDeviceRemoved,  // `which`: SDL's id of the device
  AudioDeviceAdded,
  WindowMinimised,
  WindowRestored,
  WindowFocusLost,
  WindowFocusGained,
  DisplayDisconnected,  // `which`: the display's index
  RenderDeviceReset,
  RenderTargetsReset,
};

// Pushes `event` into SDL's queue, for the next pump to read; false with SDL's message in
// `error` when the queue refuses it (no queue started).
bool PushPlatformEvent(PlatformEvent event, uint32_t which, std::string& error);

}  // namespace engine
