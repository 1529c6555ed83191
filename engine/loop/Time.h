#pragma once
// Frame time, unscaled time, time scale and the game-time clock, as the frame loop sets them.
//
// Frame time is the real duration of the last frame times the time scale, so it is 0 while the
// game is paused (time scale 0). Inside a physics step, DeltaTime() is the fixed step. The
// values are process-wide: behaviours read them without holding anything.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float DeltaTime() { return state().inPhysicsStep ? state().fixedDelta : state().delta; }
  static float UnscaledDeltaTime() { return state().unscaledDelta; }
  static float FixedDeltaTime() { return state().fixedDelta; }
  static float TimeScale() { return state().timeScale; }
  // Negative scales are treated as 0: time never runs backwards.
  static void SetTimeScale(float scale) { state().timeScale = scale > 0 ? scale : 0; }
  // Seconds of game time since the engine started (sum of frame times).
  static double GameTime() { return state().gameTime; }
  static double UnscaledTime() { return state().unscaledTime; }
  static uint64_t FrameCount() { return state().frameCount; }
  // Frames a second a window is held to when the display does not pace it (no vsync); 0 leaves
  // it to the platform. Headless runs keep their fixed step whatever is asked.
  static int TargetFrameRate() { return state().targetFrameRate; }
  static void SetTargetFrameRate(int framesPerSecond) {
    state().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 0;
  }
  // Everything back to a fresh process's values (a new engine's start).
  static void Reset() { state() = State{}; }

 private:
  friend class Engine;
  struct State {
    float delta = 0, unscaledDelta = 0, fixedDelta = 0.02f, timeScale = 1;
    double gameTime = 0, unscaledTime = 0;
    uint64_t frameCount = 0;
    int targetFrameRate = 0;
    bool inPhysicsStep = false;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace engine
