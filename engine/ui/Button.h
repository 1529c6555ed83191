#pragma once
// Button: a pressable widget. A click is a press and a release on the same button while it is
// pressable (Interactable); the click calls its listeners in order: those of the scene data
// (a registered method of a behaviour, by name), then those added by code.
//
// Looks: the Image on the same object is tinted NormalColor, PressedColor while held (pressed and
// the pointer still over it), or DisabledColor while not pressable; the selected button
// (UiQuery.h) is drawn with a white frame and cyan corner marks around it.
//
// Presses are routed by the canvas (UiInput.h): the top-most visible widget under the pointer
// that takes presses gets it, and a press on a widget inside a button (its icon, its label)
// belongs to the button. A press that began before the button became visible never clicks it,
// and a button ignores presses for its first kIgnoreSeconds of unscaled time on screen (a thumb
// that was steering when a dialog opened must not pick from it); such a press still stops at
// the button, so nothing under it gets it either. Enter or the gamepad's A on the selected
// button clicks it under the same rules.
//
// RestartGuard() makes a button on screen count as just come: what it does changed under the
// player's finger (new offers in its place), so it ignores presses for kIgnoreSeconds again, and
// its image flashes meanwhile, drawn in DisabledColor fading back to its own tint, so the change
// is seen before it can be taken.
//
// Scene data fields: "Interactable", "NormalColor", "PressedColor", "DisabledColor", "OnClick":
// a list of {"target": {"object": "Path"}, "kind": "KindName", "method": "Name", "arg": value}
// ("arg" only for methods that take one; the kind's registered methods, Registry.h).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "engine/ui/FreshOnCopy.h"

namespace engine {

// One scene-data listener: a registered method of a behaviour.
struct ClickListener {
  Ref<Behaviour> target;
  const MethodInfo* method = nullptr;
  nlohmann::json argument;
};

template <>
struct FieldCodec<ClickListener> {
  static bool Load(ClickListener& out, const nlohmann::json& j, FieldContext& ctx,
                   std::string& error);
  static void Remap(ClickListener& listener, const CloneMap& map);
};

class Button : public Behaviour {
 public:
  static void Describe(KindBuilder<Button>& kind);
  static constexpr float kIgnoreSeconds = 0.25f;

  bool interactable = true;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  std::vector<ClickListener> onClick;

  // Calls the listeners (what a click does), whether or not a pointer pressed it; nothing while
  // not interactable.
  void Click();
  void AddListener(std::function<void()> listener) {
    codeListeners_.push_back(std::move(listener));
  }

  // Unscaled seconds the button has been on screen without a break (drawn by a canvas in every
  // frame since it came), or -1 when the last frame drawn did not show it.
  double SecondsOnScreen() const;
  // Interactable, on screen and past its first kIgnoreSeconds: a press or Enter would count.
  bool Pressable() const;
  // Starts the first kIgnoreSeconds again from now, flashing; nothing for a button off screen
  // (it starts them anyway when it comes).
  void RestartGuard();
  // How strongly the flash of the last RestartGuard shows now: 1 when it began, down to 0 once
  // the button takes presses again; 0 without one.
  float GuardFlash() const;

 private:
  friend class CanvasPass;
  struct ScreenTime {
    uint64_t lastFrame = 0;  // the last frame that drew it; 0: never
    double since = 0;        // unscaled time it came on screen
    bool restarted = false;  // `since` was set by RestartGuard while on screen
  };
  // The canvas notes each frame it draws the button.
  void NoteDrawn();

  std::vector<std::function<void()>> codeListeners_;
  FreshOnCopy<ScreenTime> screenTime_;
};

}  // namespace engine
