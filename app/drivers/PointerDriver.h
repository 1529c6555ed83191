#pragma once
// Presses, drags and keys as a person makes them, one step a frame, through engine/input: what
// the bot and --script do on screen. A click is a press at the point this frame and the release
// the next; a drag presses, moves in even steps over a few frames and lets go; a key goes down
// this frame and up the next. Steps queue behind each other.
#include <deque>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace app {

class PointerDriver {
 public:
  void Click(engine::Vec2 at);
  void Drag(engine::Vec2 from, engine::Vec2 by);  // screen pixels
  void Tap(engine::Key key);
  bool Busy() const { return !steps_.empty(); }
  // Before each frame: hands the frame's step to engine/input.
  void BeforeFrame();

  static constexpr int kDragSteps = 10;

 private:
  struct Step {
    enum Kind { Down, Move, Up, KeyDown, KeyUp } kind;
    engine::Vec2 at;
    engine::Key key = engine::Key::None;
  };
  std::deque<Step> steps_;
};

}  // namespace app
