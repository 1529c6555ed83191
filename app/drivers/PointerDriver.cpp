/*
 * Turns clicks, drags and key taps into a queue of steps and plays one per frame, so a press and
 * its release fall in different frames.
 */
#include "app/drivers/PointerDriver.h"

#include "engine/input/Input.h"

namespace app {

void PointerDriver::Click(engine::Vec2 at) {
  steps_.push_back({Step::Down, at});
  steps_.push_back({Step::Up, at});
}

void PointerDriver::Drag(engine::Vec2 from, engine::Vec2 by) {
  steps_.push_back({Step::Down, from});
  // For a drag of 100 pixels the moves land at 10, 20 and so on to 100, so the release adds no
  // movement; the whole drag takes 12 frames.
  for (int i = 1; i <= kDragSteps; ++i)
    steps_.push_back({Step::Move, from + by * (static_cast<float>(i) / kDragSteps)});
  steps_.push_back({Step::Up, from + by});
}

void PointerDriver::Tap(engine::Key key) {
  steps_.push_back({Step::KeyDown, {}, key});
  steps_.push_back({Step::KeyUp, {}, key});
}

void PointerDriver::BeforeFrame() {
  if (steps_.empty()) return;
  const Step step = steps_.front();
  steps_.pop_front();
  switch (step.kind) {
    case Step::Down:
      // The pointer moves first, so the press happens with it already at the point.
      engine::Input::SimulatePointerMove(step.at);
      engine::Input::SimulatePointerDown(step.at);
      break;
    case Step::Move:
      engine::Input::SimulatePointerMove(step.at);
      break;
    case Step::Up:
      engine::Input::SimulatePointerMove(step.at);
      engine::Input::SimulatePointerUp();
      break;
    case Step::KeyDown:
      engine::Input::SimulateKeyDown(step.key);
      break;
    case Step::KeyUp:
      engine::Input::SimulateKeyUp(step.key);
      break;
  }
}

}  // namespace app
