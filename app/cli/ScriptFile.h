#pragma once
// --script FILE: scripted actions replayed at their times, one per line:
//   T press NAME           a click on the visible, pressable button on the object named NAME
//   T key KEYNAME          one press of a key, by its SDL name ("Return", "Keypad 4", "F1"...)
//   T drag NAME DX DY      a drag of the scroll view on NAME by DX, DY canvas units (y up)
//   T screenshot FILE      a PNG of the frame then
//   T blur                 the application loses focus, as when its window is left or the phone
//                          sends it to the background (sound stops; frames go on headless)
//   T focus                the application regains focus
//   T audio-lost           the sound device goes away (SDL_AUDIODEVICEREMOVED of the device the
//                          game plays on); T audio-back: an output device comes (ADDED)
//   T minimise, T restore  the window is minimised and restored (its SDL window events)
//   T display-lost         display 0 is disconnected (SDL_DISPLAYEVENT_DISCONNECTED)
//   T render-reset         the renderer's device is reset (SDL_RENDER_DEVICE_RESET); T
//                          render-targets-reset: its target textures are (SDL_RENDER_TARGETS_RESET)
// The last seven push the platform's real events into SDL's queue, read before the next frame
// as a window's are (a headless run reads the queue for them).
// T is seconds of unscaled time since the program started. Blank lines and lines starting with
// '#' are skipped. A line that names nothing pressable when its time comes is logged and the run
// goes on; a malformed line stops the program at start (ParseScript fails with its number).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/platform/EventPump.h"

namespace app {

struct ScriptAction {
  enum Kind { Press, Key, Drag, Screenshot, Focus, Platform };
  double at = 0;
  Kind kind = Press;
  std::string name;  // the object (press, drag) or the file (screenshot)
  engine::Key key = engine::Key::None;
  engine::Vec2 delta;     // canvas units
  bool hasFocus = false;  // focus: true, blur: false
  engine::PlatformEvent event = engine::PlatformEvent::AudioDeviceRemoved;  // platform
  int line = 0;
};

// True when some action pushes the platform's events (a headless run then reads SDL's queue).
bool SendsPlatformEvents(const std::vector<ScriptAction>& actions);

// The most a script file may hold: far more than any list of actions a person writes, and no
// more than is sensible to read into memory at start.
inline constexpr size_t kMaxScriptBytes = size_t{1} << 20;

// The actions of `text`, in time order (lines of equal time keep their order); false with
// `error` naming the line ("script line 3: ...") for a malformed one.
bool ParseScript(const std::string& text, std::vector<ScriptAction>& out, std::string& error);
// False with `error` for a folder, a file that cannot be read or one of more than
// kMaxScriptBytes (only that much is read: an endless file such as /dev/zero ends too).
bool LoadScript(const std::filesystem::path& path, std::vector<ScriptAction>& out,
                std::string& error);

}  // namespace app
