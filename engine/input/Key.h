#pragma once
// Key: the keys the engine reports, named by their place on a US keyboard.
//
// Keys are physical positions, not the letters a layout prints on them: "W A S D" steer from the
// same four keys on QWERTY, AZERTY or a Korean keyboard. Game code only ever sees this enum.
// The keypad's Enter reads as Return. The gamepad's face button A and its d-pad are keys too
// (any pad), so menus read them the way they read the keyboard.
#include <cstdint>

namespace engine {

// One group of keys per line reads better than one key per line.
// clang-format off
enum class Key : uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Up, Down, Left, Right,
  Escape, Space, Return, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl,
  GamepadA, GamepadUp, GamepadDown, GamepadLeft, GamepadRight,
  Count  // not a key: the number of entries
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// The key SDL names so ("Return", "Escape", "Left", "Keypad 4", "F1", "A"...: SDL's names of
// keys by their place on a US keyboard); Key::None for a name that is no key the engine
// reports.
Key KeyFromName(const char* sdlName);

}  // namespace engine
