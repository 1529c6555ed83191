/*
 * Turns script text into timed actions, driven by one constant table of verbs. LoadScript reads a
 * bounded number of bytes and hands the text to ParseScript, which takes a line apart word by
 * word, looks its verb up in the table and copies the kind and payload from the entry it finds.
 * The verb lists for help and errors are built from the same table, so a new entry appears there
 * by itself, but a new kind also needs its own case in ParseScript's switch.
 */
#include "app/cli/ScriptFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace app {
namespace {

// Takes one word from the stream and accepts it only if strtod uses all of it, so "1.5" passes and
// "1.5s" fails. Infinity and NaN are refused too, which keeps the times sortable. `out` may be
// overwritten even when the result is false.
bool ReadNumber(std::istringstream& in, double& out) {
  std::string word;
  if (!(in >> word)) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return end == word.c_str() + word.size() && std::isfinite(out);
}

// The rest of the line after the words read so far, without surrounding spaces.
std::string Rest(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  const size_t first = rest.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  // getline cuts at '\n' only, so a file with CRLF line ends leaves '\r' behind a name; "press
  // Play\r" must still give "Play".
  const size_t last = rest.find_last_not_of(" \t\r");
  return rest.substr(first, last - first + 1);
}

using engine::PlatformEvent;
using A = ScriptAction;

// The order is the order the error lines and --help list them in; the platform's come last.
constexpr ScriptVerb kVerbs[] = {
    {.name = "press",
     .arguments = "NAME",
     .meaning = "a click on the visible, pressable button on the object named NAME",
     .kind = A::Press},
    {.name = "key",
     .arguments = "KEYNAME",
     .meaning = "one press of a key, by its SDL name (\"Return\", \"Keypad 4\", \"F1\"...)",
     .kind = A::Key},
    {.name = "drag",
     .arguments = "NAME DX DY",
     .meaning = "a drag of the scroll view on NAME by DX, DY canvas units (y up)",
     .kind = A::Drag},
    {.name = "screenshot",
     .arguments = "FILE",
     .meaning = "a PNG of the frame then",
     .kind = A::Screenshot},
    {.name = "blur",
     .arguments = "",
     .meaning = "the application loses focus, as when its window is left or the phone sends it to "
                "the background (sound stops; frames go on headless)",
     .kind = A::Focus},
    {.name = "focus",
     .arguments = "",
     .meaning = "the application regains focus",
     .kind = A::Focus,
     .hasFocus = true},
    {.name = "audio-lost",
     .arguments = "",
     .meaning = "the sound device the game plays on goes away (SDL_AUDIODEVICEREMOVED)",
     .kind = A::Platform,
     .event = PlatformEvent::AudioDeviceRemoved},
    {.name = "audio-back",
     .arguments = "",
     .meaning = "an output device comes (SDL_AUDIODEVICEADDED)",
     .kind = A::Platform,
     .event = PlatformEvent::AudioDeviceAdded},
    {.name = "minimise",
     .arguments = "",
     .meaning = "the window is minimised (its SDL window event)",
     .kind = A::Platform,
     .event = PlatformEvent::WindowMinimised},
    {.name = "restore",
     .arguments = "",
     .meaning = "the window is restored (its SDL window event)",
     .kind = A::Platform,
     .event = PlatformEvent::WindowRestored},
    {.name = "display-lost",
     .arguments = "",
     .meaning = "display 0 is disconnected (SDL_DISPLAYEVENT_DISCONNECTED)",
     .kind = A::Platform,
     .event = PlatformEvent::DisplayDisconnected},
    {.name = "render-reset",
     .arguments = "",
     .meaning = "the renderer's device is reset (SDL_RENDER_DEVICE_RESET): its textures are lost",
     .kind = A::Platform,
     .event = PlatformEvent::RenderDeviceReset},
    {.name = "render-targets-reset",
     .arguments = "",
     .meaning = "its target textures are lost (SDL_RENDER_TARGETS_RESET)",
     .kind = A::Platform,
     .event = PlatformEvent::RenderTargetsReset},
};

// Exact, case-sensitive match. The pointer leads into the static table, so it stays valid; null
// means an unknown verb.
const ScriptVerb* FindVerb(const std::string& name) {
  for (const ScriptVerb& verb : kVerbs)
    if (name == verb.name) return &verb;
  return nullptr;
}

}  // namespace

std::span<const ScriptVerb> ScriptVerbs() { return kVerbs; }

std::string ScriptVerbList() {
  std::string list;
  const size_t count = std::size(kVerbs);
  for (size_t i = 0; i < count; ++i) {
    // The last name is joined with " or ", the ones between with commas: three names would read
    // "a, b or c".
    if (i > 0) list += i + 1 == count ? " or " : ", ";
    list += kVerbs[i].name;
  }
  return list;
}

std::string ScriptLineForms() {
  std::string forms;
  bool platform = false;
  for (const ScriptVerb& verb : kVerbs) {
    if (!forms.empty()) forms += ", ";
    // The lead-in is written once, before the first platform verb. This reads properly only while
    // the platform verbs stand together at the end of the table.
    if (verb.kind == ScriptAction::Platform && !platform) {
      forms += "and the platform's events ";
      platform = true;
    }
    // The space is added only when the verb takes arguments, giving 'T key KEYNAME' but 'T blur'.
    forms += fmt::format("'T {}{}{}'", verb.name, *verb.arguments ? " " : "", verb.arguments);
  }
  return forms;
}

bool SendsPlatformEvents(const std::vector<ScriptAction>& actions) {
  return std::any_of(actions.begin(), actions.end(),
                     [](const ScriptAction& a) { return a.kind == ScriptAction::Platform; });
}

// Actions are appended to `out`, which is not cleared first. On failure it keeps the actions of
// the lines before the bad one, still in file order.
bool ParseScript(const std::string& text, std::vector<ScriptAction>& out, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // line in an editor.
    ++number;
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream in(line);
    ScriptAction action;
    action.line = number;
    std::string verb;
    // Fills `error` and returns false, so a failing check can report and leave in one statement.
    auto bad = [&](const std::string& why) {
      error = fmt::format("script line {}: {} (\"{}\")", number, why, engine::log::Shown(line));
      return false;
    };
    if (!ReadNumber(in, action.at) || action.at < 0)
      return bad("expected a time in seconds from 0 on first");
    if (!(in >> verb)) return bad("expected " + ScriptVerbList() + " after the time");
    const ScriptVerb* known = FindVerb(verb);
    if (!known)
      return bad("unknown action \"" + engine::log::Shown(verb) + "\" (" + ScriptVerbList() + ")");
    action.kind = known->kind;
    switch (known->kind) {
      case ScriptAction::Press:
        action.name = Rest(in);
        if (action.name.empty()) return bad("press needs an object name");
        break;
      case ScriptAction::Key:
        // The whole rest of the line is the key's name, since names such as "Keypad 4" contain a
        // space.
        action.name = Rest(in);
        action.key = engine::KeyFromName(action.name.c_str());
        if (action.key == engine::Key::None)
          return bad("no key is named \"" + engine::log::Shown(action.name) + "\"");
        break;
      case ScriptAction::Drag: {
        double dx = 0, dy = 0;
        // The operands run left to right, each taking the next word, so their order is the
        // grammar. The name is a single word here, and Rest catches extras: "2 drag List 0 -120 5"
        // fails on the 5.
        if (!(in >> action.name) || !ReadNumber(in, dx) || !ReadNumber(in, dy) || !Rest(in).empty())
          return bad("drag needs an object name and two numbers, DX DY");
        action.delta = {static_cast<float>(dx), static_cast<float>(dy)};
        break;
      }
      case ScriptAction::Screenshot:
        action.name = Rest(in);
        if (action.name.empty()) return bad("screenshot needs a file name");
        break;
      case ScriptAction::Focus:
      case ScriptAction::Platform:
        // Both fields are copied whichever kind it is; `kind` tells which of them counts.
        action.hasFocus = known->hasFocus;
        action.event = known->event;
        if (!Rest(in).empty()) return bad(verb + " takes nothing after it");
        break;
    }
    out.push_back(std::move(action));
  }
  // Sorting waits until all lines are read, as a script may list its times in any order.
  std::stable_sort(out.begin(), out.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.at < b.at; });
  return true;
}

bool LoadScript(const std::filesystem::path& path, std::vector<ScriptAction>& out,
                std::string& error) {
  const std::string shown = engine::log::Shown(path.string());
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {  // a folder opens, and reads as nothing
    error = fmt::format("the script {} is a folder", shown);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the script " + shown;
    return false;
  }
  // One byte more than a script may hold tells a file too large, and ends an endless one.
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets eofbit and failbit, which is the normal case; only badbit
  // means the read itself failed.
  if (in.bad()) {
    error = "cannot read the script " + shown;
    return false;
  }
  // Cuts the zero padding off: a 300-byte file leaves 300 characters, and an empty one parses as a
  // script without actions.
  text.resize(static_cast<size_t>(in.gcount()));
  // A file of exactly 1048576 bytes passes; the extra byte in the buffer is filled only by a
  // larger one.
  if (text.size() > kMaxScriptBytes) {
    error = fmt::format("the script {} is larger than {} bytes (1 MB), the most a script may hold",
                        shown, kMaxScriptBytes);
    return false;
  }
  return ParseScript(text, out, error);
}

}  // namespace app
