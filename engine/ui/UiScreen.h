#pragma once
// UiScreen: marks an object as a screen that takes presses (a dialog, a page of one, a waiting
// screen), so keyboard and gamepad players can use it without a pointer.
//
//   shows      (becomes active in the hierarchy) its first button is selected (UiSelection::
//              FirstIn), unless another open screen is drawn over it: then that one keeps the
//              selection, and this one gets its first button when it comes to the top
//   goes       the selection returns to the top-most screen still open (the button selected there
//              before it was covered, else its first), or to nothing when none is open
//   while open the arrows and the d-pad move only among buttons of the top screen and those drawn
//              over it, never to one hidden behind it (UiInput.h); a selected button that hides
//              (a page turned, a control swapped for another) hands the selection to the top
//              screen's first button, so the keys never end up on nothing
// "Top" is the draw order: later in the hierarchy (or on a canvas drawn later) is over. A screen
// opened behind the one on top (a choice that comes while the pause screen shows) waits there.
#include "engine/scene/Registry.h"

namespace engine {

class Button;
class SceneObject;

class UiScreen : public Behaviour {
 public:
  static void Describe(KindBuilder<UiScreen>& kind);

  void OnEnabled() override;
  void OnDisabled() override;

  // The open screen drawn over every other open one; nullptr when none is open.
  static UiScreen* Top();
  // Whether `object` is drawn under the top screen and is not part of it: the keys never reach
  // it. False while no screen is open.
  static bool BehindTop(const SceneObject& object);
  // The selection is gone or hidden while a screen is open: the top screen takes it (what it had
  // selected, else its first button). UiInput calls it every frame.
  static void KeepSelectionOnTop();
  // No screen is open (a fresh run; engine/RunState.h).
  static void ForgetAll();

 private:
  void SelectHere();
  Ref<Button> lastSelected_;  // the button selected here when another screen covered it
};

}  // namespace engine
