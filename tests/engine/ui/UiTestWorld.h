#pragma once
// A headless engine for interface tests: a 540 x 960 screen (half a pixel per canvas unit), the
// frame's input given as the pointer events a person makes, and each frame's overlay kept for
// reading until the next frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiQuery.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

class UiTestWorld : public TestWorld {
 protected:
  explicit UiTestWorld(std::string assetsDir = PAWSTORM_ASSETS_DIR)
      : TestWorld(std::move(assetsDir)) {
    engine::RegisterUiKinds();
    engine::Overlay::Current().SetScreenSize(540, 960);
  }
  ~UiTestWorld() override {
    engine::Input::Reset();
    engine::Overlay::Current().Reset();
  }

  void LoadText(const char* json) {
    std::string error;
    ASSERT_TRUE(engine_.LoadSceneFromText("Ui", json, error)) << error;
  }
  // The object named `name`, active or not.
  engine::SceneObject& Get(const std::string& name) {
    for (size_t i = 0; i < scene().RootCount(); ++i)
      if (engine::SceneObject* o = FindIn(scene().Root(i), name)) return *o;
    ADD_FAILURE() << "no object named " << name;
    return scene().Root(0);
  }

  // One frame as a window runs it: the frame's events, then the frame.
  void Frame(const std::function<void()>& events = {}) {
    if (events) events();
    engine::Overlay::Current().Clear();  // nothing draws the overlay headless: keep one frame's
    Frames(1);
  }
  void Wait(float seconds) {
    for (int i = 0, n = static_cast<int>(std::ceil(seconds / kFrame - 1e-3f)); i < n; ++i) Frame();
  }
  void Press(engine::Vec2 at) {
    Frame([&] {
      engine::Input::SimulatePointerMove(at);
      engine::Input::SimulatePointerDown(at);
    });
  }
  void MoveTo(engine::Vec2 at) {
    Frame([&] { engine::Input::SimulatePointerMove(at); });
  }
  void Release() {
    Frame([] { engine::Input::SimulatePointerUp(); });
  }
  void Tap(engine::Vec2 at) {
    Press(at);
    Release();
  }
  void PressKey(engine::Key key) {
    Frame([&] { engine::Input::SimulateKeyDown(key); });
    Frame([&] { engine::Input::SimulateKeyUp(key); });
  }

  engine::ScreenRect RectOf(const std::string& name) {
    engine::ScreenRect r{-1, -1, -1, -1};
    EXPECT_TRUE(engine::UiRects::ScreenRectOf(Get(name), r)) << name << " was not drawn";
    return r;
  }
  engine::Vec2 CentreOf(const std::string& name) { return RectOf(name).Centre(); }

  engine::Button& ButtonOf(const std::string& name) {
    return *Get(name).GetBehaviour<engine::Button>();
  }
  // Clicks of the button on `name` since the first call for it.
  int& Clicks(const std::string& name) {
    auto [it, added] = clicks_.try_emplace(name, 0);
    int& count = it->second;
    if (added) ButtonOf(name).AddListener([&count] { ++count; });
    return count;
  }

 private:
  static engine::SceneObject* FindIn(engine::SceneObject& o, const std::string& name) {
    if (o.Name() == name) return &o;
    for (size_t i = 0; i < o.ChildCount(); ++i)
      if (engine::SceneObject* found = FindIn(o.Child(i), name)) return found;
    return nullptr;
  }

  std::map<std::string, int> clicks_;
};

// Screen or canvas rectangles alike, to a thousandth.
template <class Rect>
void ExpectSameRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}
inline void ExpectRect(const engine::ScreenRect& actual, const engine::ScreenRect& expected) {
  ExpectSameRect(actual, expected);
}
inline void ExpectCanvasRect(const engine::CanvasRect& actual, const engine::CanvasRect& expected) {
  ExpectSameRect(actual, expected);
}

}  // namespace testing_support
