#pragma once
// The window's side of input: turns SDL events into Input calls and keeps the gamepads open.
// Only the platform layer (engine/platform/Window.cpp) uses this; nothing else sees SDL.
union SDL_Event;

namespace engine::sdl_input {

// How window coordinates become screen pixels: SDL reports the mouse in window points (fewer
// than pixels on high-density screens) and fingers as fractions of the window.
struct ScreenMapping {
  float pixelsPerPointX = 1, pixelsPerPointY = 1;
  float pixelWidth = 1, pixelHeight = 1;
};

// Starts the game-controller subsystem; pads already plugged in arrive as device-added events.
// Without it the game still runs, on keyboard, mouse and touch (one log line).
void Start();
// Closes every pad and the subsystem. Safe without a Start().
void Stop();

void HandleEvent(const SDL_Event& event, const ScreenMapping& screen);

}  // namespace engine::sdl_input
