/*
 * Feeds the game random input: clicks, drags, key taps, held keys, a finger, the stick and losses
 * of focus. Each frame BeforeFrame first runs down the countdowns of what is still held, then,
 * once the pointer driver is idle and the pause is over, lets StartAction roll the next action.
 * Holds, touches and focus losses outlast the action that began them, so they overlap with later
 * clicks and taps. One seeded generator makes the draws, so adding, dropping or reordering a draw
 * changes everything that follows for a given seed.
 */
#include "app/drivers/Monkey.h"

#include <iterator>

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiQuery.h"

namespace app {
namespace {

using engine::Key;

// Taps: menu keys, movement keys, the gamepad's buttons and the developer keys (a kill, points,
// a wiped save, waves, a boss, the laser, a level-up), so every screen and run end comes up.
constexpr Key kTapKeys[] = {
    Key::Up,          Key::Down,        Key::Left,         Key::Right,    Key::Return,
    Key::Return,      Key::Escape,      Key::Space,        Key::W,        Key::A,
    Key::S,           Key::D,           Key::GamepadA,     Key::GamepadA, Key::GamepadUp,
    Key::GamepadDown, Key::GamepadLeft, Key::GamepadRight, Key::F1,       Key::F3,
    Key::F4,          Key::Keypad1,     Key::Keypad2,      Key::Keypad3,  Key::Keypad4,
    Key::Tab};
constexpr Key kMovementKeys[] = {Key::W,  Key::A,    Key::S,    Key::D,
                                 Key::Up, Key::Down, Key::Left, Key::Right};

}  // namespace

Monkey::Monkey(uint64_t seed, int screenWidth, int screenHeight)
    : random_(seed),
      width_(static_cast<float>(screenWidth)),
      height_(static_cast<float>(screenHeight)) {}

engine::Vec2 Monkey::AnyPoint() {
  // Braces evaluate left to right, so x is drawn before y whatever the compiler.
  return {random_.Range(0.0f, width_), random_.Range(0.0f, height_)};
}

// A button a press would click now, picked at random among those drawn in the last frame.
bool Monkey::AnyButton(engine::Vec2& at) {
  // `at` is left untouched when there is no pressable button, so callers must check the result.
  int seen = 0;
  for (const engine::Ref<engine::Canvas>& ref : engine::Canvas::Running()) {
    const engine::Canvas* canvas = ref.Get();
    if (!canvas) continue;
    for (const engine::WidgetEntry& e : canvas->Widgets().Entries()) {
      const engine::SceneObject* object = e.object.Get();
      engine::Vec2 point;
      if (!object || !object->GetBehaviour<engine::Button>() ||
          !engine::UiQuery::ClickPoint(*object, point))
        continue;
      // Reservoir sampling: each pressable button equally likely, in one pass.
      if (random_.Range(0, ++seen) == 0) at = point;
    }
  }
  return seen > 0;
}

void Monkey::StartAction() {
  // The roll is 0 to 99, so the gaps between the limits below are percentages: 30 for a button
  // click, 15 for a click anywhere, down to 2 for a loss of focus.
  const int roll = random_.Range(0, 100);
  engine::Vec2 at;
  if (roll < 30) {
    if (AnyButton(at)) {
      ++buttonClicks_;
    } else {
      // With no button to press, the click lands anywhere and counts as a plain one.
      at = AnyPoint();
      ++clicks_;
    }
    driver_.Click(at);
  } else if (roll < 45) {
    driver_.Click(AnyPoint());
    ++clicks_;
  } else if (roll < 60) {
    const engine::Vec2 from = AnyPoint();
    driver_.Drag(from, AnyPoint() - from);
    ++drags_;
  } else if (roll < 78) {
    // Return and GamepadA stand twice in the table, so each comes up in 2 of 26 taps.
    driver_.Tap(kTapKeys[random_.Range(0, static_cast<int>(std::size(kTapKeys)))]);
    ++keys_;
  } else if (roll < 88) {
    // One key is held at a time; a roll that finds one held does nothing but draw a new pause.
    if (heldKey_ == Key::None) {
      heldKey_ = kMovementKeys[random_.Range(0, static_cast<int>(std::size(kMovementKeys)))];
      engine::Input::SimulateKeyDown(heldKey_);
      holdFrames_ = random_.Range(10, 180);
      ++holds_;
    }
  } else if (roll < 93) {
    if (touchFrames_ == 0) {  // a finger, alongside whatever the mouse does
      touchFrom_ = random_.Range(0, 2) == 0 && AnyButton(at) ? at : AnyPoint();
      // Half the touches stay where they began, the others glide to a second point.
      touchTo_ = random_.Range(0, 2) == 0 ? touchFrom_ : AnyPoint();
      touchTotal_ = touchFrames_ = random_.Range(1, 60);
      // Each touch gets a fresh id, which stays valid for its moves and its end because no other
      // touch starts before touchFrames_ is back at 0.
      engine::Input::SimulateTouchDown(++touchId_, touchFrom_);
      ++touches_;
    }
  } else if (roll < 98) {
    engine::Input::SimulateGamepadAxes({random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f)});
    stickHeld_ = true;
    // The stick shares this countdown with the held key: whichever starts later resets it, and
    // both are let go together.
    holdFrames_ = random_.Range(10, 180);
    ++sticks_;
  } else if (blurFrames_ == 0) {
    engine::Engine::Current().SetApplicationFocus(false);
    blurFrames_ = random_.Range(5, 120);
    ++blurs_;
  }
  waitFrames_ = random_.Range(0, 12);
}

void Monkey::BeforeFrame() {
  if (holdFrames_ > 0 && --holdFrames_ == 0) {
    if (heldKey_ != Key::None) engine::Input::SimulateKeyUp(heldKey_);
    if (stickHeld_) engine::Input::SimulateGamepadAxes({});
    heldKey_ = Key::None;
    stickHeld_ = false;
  }
  if (touchFrames_ > 0) {
    if (--touchFrames_ == 0) {
      engine::Input::SimulateTouchUp(touchId_);
    } else {
      // With touchTotal_ 4 the moves come at 0.25, 0.5 and 0.75 of the way, and the fourth frame
      // lifts the finger.
      const float done = 1.0f - static_cast<float>(touchFrames_) / static_cast<float>(touchTotal_);
      engine::Input::SimulateTouchMove(touchId_, touchFrom_ + (touchTo_ - touchFrom_) * done);
    }
  }
  if (blurFrames_ > 0 && --blurFrames_ == 0) engine::Engine::Current().SetApplicationFocus(true);
  // The pause runs down only while the driver is idle, as && skips the decrement otherwise. A
  // pause of 2 lets two idle frames pass and acts on the third.
  if (!driver_.Busy() && waitFrames_-- <= 0) StartAction();
  driver_.BeforeFrame();
}

nlohmann::json Monkey::Actions() const {
  return {{"clicks", clicks_},      {"button_clicks", buttonClicks_},
          {"drags", drags_},        {"key_taps", keys_},
          {"key_holds", holds_},    {"stick_moves", sticks_},
          {"focus_losses", blurs_}, {"touches", touches_}};
}

}  // namespace app
