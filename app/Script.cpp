/*
 * Reads a text of timed actions and plays them back into the running game. LoadScript checks and
 * reads the file, ParseScript turns each line into a ScriptAction and sorts them by time, and
 * ScriptPlayer walks the sorted list with next_, which only moves forward. BeforeFrame starts the
 * actions that are due in a normal frame, WhileAway those that can go ahead without one. Both hand
 * over to Start, which passes presses, keys and drags to the driver and deals with the rest
 * itself. A target that can't be found costs a warning and the script goes on, whereas a line that
 * can't be parsed refuses the whole script.
 */
#include "app/Script.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/UiTargets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/RenderSystem.h"

namespace app {
namespace {

// Takes one word and accepts it only if strtod used all of it: "1.5" passes, "1.5s" stops at the s
// and fails. The finite check is needed because strtod also reads "inf" and "nan". `out` may be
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
  // The carriage return goes too, so a name from a file with Windows line ends still matches: "
  // Start\r" gives first 1 and last 5, hence "Start".
  const size_t last = rest.find_last_not_of(" \t\r");
  return rest.substr(first, last - first + 1);
}

struct PlatformVerb {
  const char* verb;
  engine::PlatformEvent event;
};
constexpr PlatformVerb kPlatformVerbs[] = {
    {"audio-lost", engine::PlatformEvent::AudioDeviceRemoved},
    {"audio-back", engine::PlatformEvent::AudioDeviceAdded},
    {"minimise", engine::PlatformEvent::WindowMinimised},
    {"restore", engine::PlatformEvent::WindowRestored},
    {"display-lost", engine::PlatformEvent::DisplayDisconnected},
    {"render-reset", engine::PlatformEvent::RenderDeviceReset},
    {"render-targets-reset", engine::PlatformEvent::RenderTargetsReset},
};

// Matches the exact spelling, case included. The pointer leads into the constant table, so it
// stays valid; null means the verb is not a platform event.
const PlatformVerb* FindPlatformVerb(const std::string& verb) {
  for (const PlatformVerb& p : kPlatformVerbs)
    if (verb == p.verb) return &p;
  return nullptr;
}

// Start handles these kinds with neither the driver nor a renderer, which is why WhileAway may run
// them with a null one.
bool NeedsNoFrame(const ScriptAction& action) {
  return action.kind == ScriptAction::Focus || action.kind == ScriptAction::Platform;
}

// Serves the error messages only. A new verb has to be added here by hand as well as to the parser
// or kPlatformVerbs.
constexpr const char* kVerbs =
    "press, key, drag, screenshot, blur, focus, audio-lost, audio-back, minimise, restore, "
    "display-lost, render-reset or render-targets-reset";

}  // namespace

bool SendsPlatformEvents(const std::vector<ScriptAction>& actions) {
  return std::any_of(actions.begin(), actions.end(),
                     [](const ScriptAction& a) { return a.kind == ScriptAction::Platform; });
}

// Stops at the first bad line. Actions are appended to `out`, and those before the bad line stay
// there unsorted, so a caller must not play the list after a false.
bool ParseScript(const std::string& text, std::vector<ScriptAction>& out, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before blank lines and # comments are skipped, so the number in a message is the one
    // an editor shows.
    ++number;
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream in(line);
    ScriptAction action;
    action.line = number;
    std::string verb;
    // Returns false itself, so a check can set the message and leave the parser in one statement.
    auto bad = [&](const std::string& why) {
      error = fmt::format("script line {}: {} (\"{}\")", number, why, engine::log::Shown(line));
      return false;
    };
    if (!ReadNumber(in, action.at) || action.at < 0)
      return bad("expected a time in seconds from 0 on first");
    if (!(in >> verb)) return bad(std::string("expected ") + kVerbs + " after the time");
    if (verb == "press") {
      action.kind = ScriptAction::Press;
      action.name = Rest(in);
      if (action.name.empty()) return bad("press needs an object name");
    } else if (verb == "key") {
      action.kind = ScriptAction::Key;
      // The name is the whole rest of the line, so it may contain spaces.
      action.name = Rest(in);
      action.key = engine::KeyFromName(action.name.c_str());
      if (action.key == engine::Key::None)
        return bad("no key is named \"" + engine::log::Shown(action.name) + "\"");
    } else if (verb == "drag") {
      action.kind = ScriptAction::Drag;
      double dx = 0, dy = 0;
      // Unlike the other names, this one is a single word, since the numbers follow it: "drag
      // Stick 40 -20" gives the name Stick, dx 40 and dy -20. Anything after the second number is
      // refused.
      if (!(in >> action.name) || !ReadNumber(in, dx) || !ReadNumber(in, dy) || !Rest(in).empty())
        return bad("drag needs an object name and two numbers, DX DY");
      action.delta = {static_cast<float>(dx), static_cast<float>(dy)};
    } else if (verb == "screenshot") {
      action.kind = ScriptAction::Screenshot;
      action.name = Rest(in);
      if (action.name.empty()) return bad("screenshot needs a file name");
    } else if (verb == "blur" || verb == "focus") {
      action.kind = ScriptAction::Focus;
      action.hasFocus = verb == "focus";
      if (!Rest(in).empty()) return bad(verb + " takes nothing after it");
    } else if (const PlatformVerb* platform = FindPlatformVerb(verb)) {
      action.kind = ScriptAction::Platform;
      action.event = platform->event;
      if (!Rest(in).empty()) return bad(verb + " takes nothing after it");
    } else {
      return bad("unknown action \"" + engine::log::Shown(verb) + "\" (" + kVerbs + ")");
    }
    out.push_back(std::move(action));
  }
  // The player stops at the first action not yet due, so the list must be in time order. A stable
  // sort keeps lines with equal times in file order: a press at 2 written before a key at 2 still
  // comes first.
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
  // Binary mode leaves line ends untranslated, so the size check below counts the file's own
  // bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the script " + shown;
    return false;
  }
  // One byte more than a script may hold tells a file too large, and ends an endless one.
  std::string text(kMaxScriptBytes + 1, '\0');
  // A file shorter than the buffer sets the fail and end-of-file bits here, which is the normal
  // case; only bad() tells a real read error.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) {
    error = "cannot read the script " + shown;
    return false;
  }
  // Cuts off the zero bytes the buffer was filled with, which would otherwise be parsed as part of
  // the text. A file of exactly kMaxScriptBytes still passes the check that follows.
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) {
    error = fmt::format("the script {} is larger than {} bytes (1 MB), the most a script may hold",
                        shown, kMaxScriptBytes);
    return false;
  }
  return ParseScript(text, out, error);
}

// The small margin absorbs rounding in the clock: 0.1 added ten times gives 0.9999999999999999,
// and an action at 1 would otherwise start a frame late. While the driver is busy everything
// behind waits, screenshots included, so actions keep their order. The driver's own step comes
// last, so that it already has whatever was started in this frame.
void ScriptPlayer::BeforeFrame(double unscaledSeconds, engine::RenderSystem* render) {
  // One on-screen action at a time, each given the frames it needs; keys and pictures at once.
  while (next_ < actions_.size() && actions_[next_].at <= unscaledSeconds + 1e-9 && !driver_.Busy())
    Start(actions_[next_++], render);
  driver_.BeforeFrame();
}

// Stops at the first due action that needs a frame, even if later ones don't, to keep the order.
// With blur at 3, press at 4 and focus at 5, a call at 6 runs the blur only; the press and the
// focus are left for BeforeFrame.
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
        // The script gives canvas units with y up, so the distance is scaled to the screen and y
        // is negated: at scale 1, a drag of 40 30 moves by 40, -30.
        const float scale = CanvasScaleOf(action.name);
        driver_.Drag(at, {action.delta.x * scale, -action.delta.y * scale});  // screen y is down
      } else {
        engine::log::Warning("script line {}: nothing to drag named \"{}\"", action.line,
                             engine::log::Shown(action.name));
      }
      break;
    case ScriptAction::Screenshot:
      // Having no renderer counts as a failed screenshot, the same as a failed save.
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
