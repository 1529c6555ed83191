#pragma once
// Questions about the interface as it was last drawn, for the app (the bot, --script), tests and
// game code. Presses are injected as pointer events through engine/input (SimulatePointerDown at
// a point, SimulatePointerUp a frame later): the very path a person's press takes.
//
//   ScreenRect r;
//   if (UiRects::ScreenRectOf(*object, r)) ...          // where it was drawn, in pixels
//   Vec2 at;
//   if (UiQuery::ClickPoint(*object, at)) {             // would a press there click it now?
//     Input::SimulatePointerMove(at); Input::SimulatePointerDown(at);   // frame 1
//     ...                                                               // then a frame
//     Input::SimulatePointerUp();                                       // frame 2: the click
//   }
#include "engine/core/Math.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class SceneObject;
class Button;

class UiRects {
 public:
  // The rectangle `object` had in the last frame drawn (screen pixels, or canvas units); false
  // when that frame did not show it (inactive, outside every canvas, or not drawn yet).
  static bool ScreenRectOf(const SceneObject& object, ScreenRect& out);
  static bool CanvasRectOf(const SceneObject& object, CanvasRect& out);
  // Screen pixels per canvas unit of the canvas that draws `object` (the Overlay's screen and
  // the default reference without one).
  static float ScaleOf(const SceneObject& object);
};

class UiQuery {
 public:
  // True, with the screen point to press, when a press and release there would click the Button
  // on `object` now: it was drawn in the last frame, it is interactable and past its first
  // Button::kIgnoreSeconds on screen, and a press at that point (the centre of the part of it
  // its scroll views leave visible) reaches this button, not a widget over it. False otherwise
  // (no Button there, hidden, not pressable yet or at all, covered), leaving `screenPoint` as
  // it was. Between frames the answer holds for a press simulated before the next frame.
  static bool ClickPoint(const SceneObject& object, Vec2& screenPoint);
  // True, with a point to press, when a press there would reach the ScrollView on `object`
  // (so a drag from it scrolls the view); false when it is hidden, covered or has none.
  static bool DragPoint(const SceneObject& object, Vec2& screenPoint);
};

// The selected element: the button that Enter and the gamepad's A act on and the arrow keys move
// from. Held as a Ref: a destroyed button leaves nothing selected; a hidden one stays selected
// but cannot be clicked or moved from, and shows no frame, until it is visible again (while a
// UiScreen is open its top screen takes the selection instead, UiScreen.h).
class UiSelection {
 public:
  static void Select(Button* button);  // nullptr: nothing
  static Button* Selected();
  // The first button of `screen` a person sees, in hierarchy order (the object, then depth
  // first in child order), skipping hidden objects under it and switched-off buttons; nullptr
  // when it has none. `screen` itself may be hidden still (a dialog about to show).
  static Button* FirstIn(const SceneObject& screen);
  // Selects FirstIn(screen), or nothing: what a screen does as it opens.
  static void SelectFirstIn(const SceneObject& screen);
};

}  // namespace engine
