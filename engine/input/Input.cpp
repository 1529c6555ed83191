/*
 * Keeps one process-wide record of keys, pointer, touches and axes, which the Simulate calls write
 * and the getters read. A key or pointer change sets a held flag plus a one-frame down or up flag,
 * and EndFrame clears only the one-frame flags. Mouse and fingers share a single pointer through
 * an owner field: whichever presses while it is free keeps it until its own release. ReleaseAll
 * runs through the same release calls, so its up flags look like those of real releases.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

enum class PointerOwner : uint8_t { None, Mouse, Finger };

struct InputState {
  bool held[kKeyCount] = {};
  bool down[kKeyCount] = {};
  bool up[kKeyCount] = {};

  Vec2 pointer{};
  bool pointerHeld = false, pointerDown = false, pointerUp = false;
  bool pointerCancelled = false;  // this frame's release came from ReleaseAll
  PointerOwner pointerOwner = PointerOwner::None;
  int64_t pointerFinger = 0;  // valid while pointerOwner is Finger

  // Only the first touchCount entries are live; later slots may still hold fingers that lifted.
  Touch touches[Input::kMaxTouches] = {};
  int touchCount = 0;

  Vec2 simulatedKeyboardAxes{};
  Vec2 gamepadStick{};
};

InputState& State() {
  static InputState state;
  return state;
}

// Index into the key tables, or -1 for None and values outside the enum.
int KeyIndex(Key key) {
  int index = static_cast<int>(key);
  return index > 0 && index < kKeyCount ? index : -1;
}

int TouchIndex(int64_t id) {
  const InputState& s = State();
  for (int i = 0; i < s.touchCount; ++i)
    if (s.touches[i].id == id) return i;
  return -1;
}

float Clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

void PressPointer(Vec2 position, PointerOwner owner) {
  InputState& s = State();
  s.pointerOwner = owner;
  s.pointer = position;
  s.pointerHeld = true;
  s.pointerDown = true;
  s.pointerCancelled = false;
}

// Leaves pointer and pointerDown alone, so a tap within one frame reads as both down and up, at
// the last known position.
void ReleasePointer() {
  InputState& s = State();
  s.pointerOwner = PointerOwner::None;
  s.pointerHeld = false;
  s.pointerUp = true;
}

}  // namespace

void Input::EndFrame() {
  InputState& s = State();
  std::fill(std::begin(s.down), std::end(s.down), false);
  std::fill(std::begin(s.up), std::end(s.up), false);
  s.pointerDown = s.pointerUp = s.pointerCancelled = false;
  for (int i = 0; i < s.touchCount; ++i) s.touches[i].began = false;
}

// Unlike ReleaseAll, raises no up flags and also zeroes the simulated keyboard axes.
void Input::Reset() { State() = InputState{}; }

bool Input::GetKeyDown(Key key) {
  int i = KeyIndex(key);
  return i >= 0 && State().down[i];
}

bool Input::GetKey(Key key) {
  int i = KeyIndex(key);
  return i >= 0 && State().held[i];
}

bool Input::GetKeyUp(Key key) {
  int i = KeyIndex(key);
  return i >= 0 && State().up[i];
}

Vec2 Input::PointerPosition() { return State().pointer; }
bool Input::GetPointerDown() { return State().pointerDown; }
bool Input::GetPointer() { return State().pointerHeld; }
bool Input::GetPointerUp() { return State().pointerUp; }

int Input::TouchCount() { return State().touchCount; }
const Touch& Input::GetTouch(int index) { return State().touches[index]; }

const Touch* Input::FindTouch(int64_t id) {
  int i = TouchIndex(id);
  return i >= 0 ? &State().touches[i] : nullptr;
}

Vec2 Input::KeyboardAxes() {
  // Two keys for one direction count once, and opposite directions cancel: D with Right gives 1, D
  // with A gives 0.
  auto held = [](Key a, Key b) { return GetKey(a) || GetKey(b) ? 1.0f : 0.0f; };
  const Vec2 keys{held(Key::D, Key::Right) - held(Key::A, Key::Left),
                  held(Key::W, Key::Up) - held(Key::S, Key::Down)};
  const Vec2 sum = keys + State().simulatedKeyboardAxes;
  return {Clamp1(sum.x), Clamp1(sum.y)};
}

Vec2 Input::GamepadAxes() {
  const Vec2 stick = State().gamepadStick;
  const float length = stick.Magnitude();
  // Also keeps a zero length out of the division below.
  if (length <= kGamepadDeadZone) return {};
  // Rescaled so that leaving the dead zone starts from 0 instead of jumping to 0.2.
  const float scaled = std::min(1.0f, (length - kGamepadDeadZone) / (1 - kGamepadDeadZone));
  // A stick at (0.6, 0) has scaled = 0.4 / 0.8 = 0.5 and reads (0.5, 0); a corner at (1, 1) is
  // capped to length 1, about (0.71, 0.71).
  return stick * (scaled / length);
}

void Input::SimulateKeyDown(Key key) {
  int i = KeyIndex(key);
  if (i < 0 || State().held[i]) return;  // a second down without an up is no new press
  State().held[i] = true;
  State().down[i] = true;
}

void Input::SimulateKeyUp(Key key) {
  int i = KeyIndex(key);
  // A key-up that arrives after ReleaseAll already let the key go raises no second up flag.
  if (i < 0 || !State().held[i]) return;
  State().held[i] = false;
  State().up[i] = true;
}

void Input::SimulatePointerMove(Vec2 position) {
  if (State().pointerOwner != PointerOwner::Finger) State().pointer = position;
}

void Input::SimulatePointerDown(Vec2 position) {
  if (State().pointerOwner == PointerOwner::None) PressPointer(position, PointerOwner::Mouse);
}

void Input::SimulatePointerUp() {
  if (State().pointerOwner == PointerOwner::Mouse) ReleasePointer();
}

void Input::SimulateTouchDown(int64_t id, Vec2 position) {
  InputState& s = State();
  // A finger dropped here stays unknown, so its later moves and its lift do nothing.
  if (TouchIndex(id) >= 0 || s.touchCount == kMaxTouches) return;
  s.touches[s.touchCount++] = Touch{id, position, true};
  if (s.pointerOwner == PointerOwner::None) {
    PressPointer(position, PointerOwner::Finger);
    s.pointerFinger = id;
  }
}

void Input::SimulateTouchMove(int64_t id, Vec2 position) {
  InputState& s = State();
  int i = TouchIndex(id);
  if (i < 0) return;
  s.touches[i].position = position;
  // Other fingers move only their own touch entry.
  if (s.pointerOwner == PointerOwner::Finger && s.pointerFinger == id) s.pointer = position;
}

void Input::SimulateTouchUp(int64_t id) {
  InputState& s = State();
  int i = TouchIndex(id);
  if (i < 0) return;
  // Shifting left over itself is allowed for std::copy because the target starts before the
  // source: lifting 8 from 7, 8, 9 leaves 7, 9.
  std::copy(s.touches + i + 1, s.touches + s.touchCount, s.touches + i);  // keeps landing order
  --s.touchCount;
  // Fingers still down do not inherit the pointer; only a new press claims it.
  if (s.pointerOwner == PointerOwner::Finger && s.pointerFinger == id) ReleasePointer();
}

void Input::SimulateKeyboardAxes(Vec2 axes) { State().simulatedKeyboardAxes = axes; }

void Input::SimulateGamepadAxes(Vec2 stick) {
  State().gamepadStick = {Clamp1(stick.x), Clamp1(stick.y)};
}

void Input::ReleaseAll() {
  // Starts at 1 because 0 is Key::None.
  for (int i = 1; i < kKeyCount; ++i) SimulateKeyUp(static_cast<Key>(i));
  // Read before the releases below clear it; a pointer held by a finger is let go by the touch
  // loop, not by SimulatePointerUp.
  const bool held = State().pointerHeld;
  SimulatePointerUp();
  while (State().touchCount > 0) SimulateTouchUp(State().touches[State().touchCount - 1].id);
  State().gamepadStick = {};
  if (held) State().pointerCancelled = true;
}

bool Input::PointerCancelled() { return State().pointerCancelled; }

}  // namespace engine
