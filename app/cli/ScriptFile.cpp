#include "app/cli/ScriptFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace app {
namespace {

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

const PlatformVerb* FindPlatformVerb(const std::string& verb) {
  for (const PlatformVerb& p : kPlatformVerbs)
    if (verb == p.verb) return &p;
  return nullptr;
}

constexpr const char* kVerbs =
    "press, key, drag, screenshot, blur, focus, audio-lost, audio-back, minimise, restore, "
    "display-lost, render-reset or render-targets-reset";

}  // namespace

bool SendsPlatformEvents(const std::vector<ScriptAction>& actions) {
  return std::any_of(actions.begin(), actions.end(),
                     [](const ScriptAction& a) { return a.kind == ScriptAction::Platform; });
}

bool ParseScript(const std::string& text, std::vector<ScriptAction>& out, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream in(line);
    ScriptAction action;
    action.line = number;
    std::string verb;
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
      action.name = Rest(in);
      action.key = engine::KeyFromName(action.name.c_str());
      if (action.key == engine::Key::None)
        return bad("no key is named \"" + engine::log::Shown(action.name) + "\"");
    } else if (verb == "drag") {
      action.kind = ScriptAction::Drag;
      double dx = 0, dy = 0;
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
  if (in.bad()) {
    error = "cannot read the script " + shown;
    return false;
  }
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) {
    error = fmt::format("the script {} is larger than {} bytes (1 MB), the most a script may hold",
                        shown, kMaxScriptBytes);
    return false;
  }
  return ParseScript(text, out, error);
}

}  // namespace app
