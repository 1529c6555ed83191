#pragma once
// Input: keys, the pointer, touches and movement axes as they stand this frame. Main thread only.
//
// The engine's frame ends input's frame (EndFrame(), which clears the "this frame" flags), so
// everything that arrives between two frames is the next frame's input: a window's events
// (Window::PumpEvents() right before the frame), a test's or a bot's Simulate...() calls, which
// are the very calls the window's event translation uses, so a simulated press takes exactly the
// path of a real one.
//
// Presses and releases are never lost: a key pressed and released between two frames reads as
// down and up in the same frame, without being held.
//
// Positions are screen pixels, origin top-left, y down (as engine/render/Overlay.h). Axes are
// game-oriented: x right, y up.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

// One finger on the screen.
struct Touch {
  int64_t id = 0;
  Vec2 position{};     // screen pixels
  bool began = false;  // it touched down during this frame
};

class Input {
 public:
  // How many fingers are followed at once; further fingers are ignored until one lifts.
  static constexpr int kMaxTouches = 10;
  // Stick deflections below this fraction read as 0 (worn sticks never rest at exactly 0).
  static constexpr float kGamepadDeadZone = 0.2f;

  // Clears the pressed-this-frame and released-this-frame flags. Held state stays. The engine
  // calls it at the end of every frame.
  static void EndFrame();
  // Everything released and zeroed, nothing tracked (a fresh process; tests start with it).
  static void Reset();

  // ---- keys ----
  static bool GetKeyDown(Key key);  // went down this frame
  static bool GetKey(Key key);      // held now
  static bool GetKeyUp(Key key);    // went up this frame

  // ---- pointer: the mouse's left button, or the first finger on the screen ----
  // The first finger is the one that touched down while nothing held the pointer; it keeps the
  // pointer until it lifts. Fingers that land meanwhile are only touches.
  static Vec2 PointerPosition();
  static bool GetPointerDown();  // pressed this frame
  static bool GetPointer();      // held now
  static bool GetPointerUp();    // released this frame
  // This frame's release was no lift of a finger or a button but everything let go at once
  // (ReleaseAll: the window lost focus): whatever was pressed is not clicked.
  static bool PointerCancelled();

  // ---- touches: every finger on the screen, in the order they landed ----
  static int TouchCount();
  static const Touch& GetTouch(int index);    // 0 <= index < TouchCount()
  static const Touch* FindTouch(int64_t id);  // nullptr once that finger lifted

  // ---- movement axes, each component in [-1, 1] ----
  // W A S D and the arrow keys (plus any simulated axes); a diagonal reads (1, 1), not normalised.
  static Vec2 KeyboardAxes();
  // The left stick of the gamepad deflected furthest, with the dead zone taken out and rescaled so
  // that the output still starts at 0 and reaches 1; never longer than 1.
  static Vec2 GamepadAxes();

  // ---- feeding input (the window's events, tests, the headless bot) ----
  static void SimulateKeyDown(Key key);
  static void SimulateKeyUp(Key key);
  // The mouse: moves the pointer unless a finger holds it.
  static void SimulatePointerMove(Vec2 position);
  static void SimulatePointerDown(Vec2 position);
  static void SimulatePointerUp();
  // Fingers, by an id unique while the finger is down.
  static void SimulateTouchDown(int64_t id, Vec2 position);
  static void SimulateTouchMove(int64_t id, Vec2 position);
  static void SimulateTouchUp(int64_t id);
  // Added to the keys' axes until set back to (0, 0) (a bot steering without key presses).
  static void SimulateKeyboardAxes(Vec2 axes);
  // The raw stick position (y up, each in [-1, 1]); the dead zone applies as for a real pad.
  static void SimulateGamepadAxes(Vec2 stick);
  // Releases every key, the pointer and every finger, as if each went up now (the window lost
  // focus: its key-up events will never come).
  static void ReleaseAll();
};

}  // namespace engine
