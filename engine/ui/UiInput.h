#pragma once
// UiInput: the interface's side of input, one pointer model for mouse and touch (Input's
// pointer: the mouse's left button or the first finger), and the keys of the selected element.
//
// What a press reaches is decided from what the person saw: the widgets of the last frame drawn
// (every running canvas's WidgetTree, the canvas drawn last on top). The top-most visible widget
// under the point that takes presses gets it:
//   a Button that is interactable, a ScrollView, or an Image with RaycastTarget (which only
//   blocks: panels and dialog backdrops shield what lies under them);
// widgets cut away by a scroll view's view are not there. From the widget hit, the press
// belongs to the nearest Button on it or above it (a label or icon inside a button presses the
// button; a button that is not interactable swallows it) and to the nearest ScrollView (which a
// drag moves). Presses nothing takes are the joystick's (Joystick.h) and the game's.
//
//   click   press and release on the same button, while it is pressable (Button::Pressable:
//           interactable and on screen for Button::kIgnoreSeconds; a press that began before
//           it was on screen never reaches it)
//   drag    a press that moves ScrollView::kDragThreshold canvas units becomes a drag of the
//           scroll view it belongs to; a drag never clicks
//   keys    Up / Down / Left / Right and the gamepad's d-pad move the selected element to the
//           nearest reachable, interactable button in that direction on screen (nothing happens
//           while no visible button is selected; a UiScreen selects one as it opens, and the
//           keys never go to a button drawn behind the open screen on top, UiScreen.h);
//           Return (also the keypad's Enter) or the gamepad's A clicks the selected button
//           under the rules of a click
//
// Update() runs once per frame from every Canvas's OnFrame (later calls in the frame do nothing),
// also while the game is paused. Listeners and drag calls run inside it.
#include "engine/core/Math.h"

namespace engine {

class Button;

class UiInput {
 public:
  static void Update();
  // A press beginning at `screenPoint` now would be taken by a widget. Depends only on the last
  // frame drawn, so it answers the same before and after this frame's Update().
  static bool TakesPressAt(Vec2 screenPoint);
  // The pointer's press under way (from its frame to its release) was taken by a widget.
  static bool PointerCaptured();
  // `button` is pressed by the pointer and the pointer is still over it (its pressed look).
  static bool IsHeld(const Button& button);
  // Nothing pressed, dragged or selected (a fresh run; engine/RunState.h).
  static void Reset();
};

}  // namespace engine
