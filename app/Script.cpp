#include "app/Script.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/UiTargets.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"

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

}  // namespace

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
      error = fmt::format("script line {}: {} (\"{}\")", number, why, line);
      return false;
    };
    if (!ReadNumber(in, action.at) || action.at < 0)
      return bad("expected a time in seconds from 0 on first");
    if (!(in >> verb))
      return bad("expected press, key, drag, screenshot, blur or focus after the time");
    if (verb == "press") {
      action.kind = ScriptAction::Press;
      action.name = Rest(in);
      if (action.name.empty()) return bad("press needs an object name");
    } else if (verb == "key") {
      action.kind = ScriptAction::Key;
      action.name = Rest(in);
      action.key = engine::KeyFromName(action.name.c_str());
      if (action.key == engine::Key::None) return bad("no key is named \"" + action.name + "\"");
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
    } else {
      return bad("unknown action \"" + verb + "\" (press, key, drag, screenshot, blur or focus)");
    }
    out.push_back(std::move(action));
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.at < b.at; });
  return true;
}

bool LoadScript(const std::filesystem::path& path, std::vector<ScriptAction>& out,
                std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the script " + path.string();
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseScript(text.str(), out, error);
}

void ScriptPlayer::BeforeFrame(double unscaledSeconds, engine::RenderSystem* render) {
  // One on-screen action at a time, each given the frames it needs; keys and pictures at once.
  while (next_ < actions_.size() && actions_[next_].at <= unscaledSeconds + 1e-9 && !driver_.Busy())
    Start(actions_[next_++], render);
  driver_.BeforeFrame();
}

void ScriptPlayer::Start(const ScriptAction& action, engine::RenderSystem* render) {
  engine::Vec2 at;
  switch (action.kind) {
    case ScriptAction::Press:
      if (PressPoint(action.name, at))
        driver_.Click(at);
      else
        engine::log::Warning("script line {}: nothing pressable named \"{}\"", action.line,
                             action.name);
      break;
    case ScriptAction::Key:
      driver_.Tap(action.key);
      break;
    case ScriptAction::Drag:
      if (WidgetCentre(action.name, at)) {
        const float scale = CanvasScaleOf(action.name);
        driver_.Drag(at, {action.delta.x * scale, -action.delta.y * scale});  // screen y is down
      } else {
        engine::log::Warning("script line {}: nothing to drag named \"{}\"", action.line,
                             action.name);
      }
      break;
    case ScriptAction::Screenshot:
      if (!render || !render->SaveScreenshot(action.name)) ++screenshotsFailed_;
      break;
    case ScriptAction::Focus:
      engine::Engine::Current().SetApplicationFocus(action.hasFocus);
      break;
  }
}

}  // namespace app
