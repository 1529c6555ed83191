#pragma once
// --script FILE: scripted actions replayed at their times, one per line, "T VERB ARGUMENTS". The
// verbs, what each takes and does, are the table ScriptVerbs() (the parser, its error lines and
// --help read it); docs/tools.md writes the grammar out for people. T is seconds of unscaled time
// since the program started. Blank lines and lines starting with '#' are skipped.
//
// Contract: a malformed line stops the program at start (ParseScript fails with its number); a
// line that names nothing pressable when its time comes is logged and the run goes on.
// The platform events are pushed into SDL's real queue, read before the next frame as a window's
// are, so the game meets them by the path a device would take (a headless run reads the queue
// for them too).
#include <filesystem>
#include <span>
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

// One verb of a script line: its name, the words that follow it, what it does, and the action it
// makes. The parser, its error lines and --help all read the one table.
struct ScriptVerb {
  const char* name;       // "drag"
  const char* arguments;  // "NAME DX DY"; empty: nothing may follow the verb
  const char* meaning;
  ScriptAction::Kind kind;
  bool hasFocus = false;                                                    // focus
  engine::PlatformEvent event = engine::PlatformEvent::AudioDeviceRemoved;  // platform
};
std::span<const ScriptVerb> ScriptVerbs();
// "press, key, ... or render-targets-reset": every verb in table order.
std::string ScriptVerbList();
// The line forms --help lists: "'T press NAME', ..., 'T focus', and the platform's events
// 'T audio-lost', ...".
std::string ScriptLineForms();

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
