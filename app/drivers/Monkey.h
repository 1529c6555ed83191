#pragma once
// --monkey SEED: random input from a seeded generator, through the input calls a person's events
// take (engine/input, as --script does): clicks and drags anywhere on the screen or on a button
// that would take a press, key taps (arrows, W A S D, Return, Escape, Space, the developer keys),
// movement keys held for a while, the gamepad's stick, d-pad and A, a finger on the touch screen
// (a tap or a drag, alongside the mouse), and the application losing and regaining focus. One
// action starts when the one before has finished; between them the monkey waits a few frames.
// The same seed and flags give the same run.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/drivers/PointerDriver.h"
#include "engine/core/Random.h"

namespace app {

class Monkey {
 public:
  Monkey(uint64_t seed, int screenWidth, int screenHeight);
  // Before each frame: hands on the frame's input.
  void BeforeFrame();
  // How many actions of each sort it made (the report's `monkey_actions`).
  nlohmann::json Actions() const;

 private:
  void StartAction();
  engine::Vec2 AnyPoint();
  bool AnyButton(engine::Vec2& at);

  engine::Random random_;
  float width_, height_;
  PointerDriver driver_;
  int waitFrames_ = 0;
  int holdFrames_ = 0;  // a held movement key or stick, released when it reaches 0
  engine::Key heldKey_ = engine::Key::None;
  bool stickHeld_ = false;
  int touchFrames_ = 0, touchTotal_ = 0;  // a finger down, lifted when it reaches 0
  int64_t touchId_ = 0;
  engine::Vec2 touchFrom_, touchTo_;
  int blurFrames_ = 0;  // the application is away until this reaches 0
  uint64_t clicks_ = 0, buttonClicks_ = 0, drags_ = 0, keys_ = 0, holds_ = 0, sticks_ = 0,
           blurs_ = 0, touches_ = 0;
};

}  // namespace app
