#pragma once
// Button: a pressable widget. A click is a press and a release on the same button while it is
// pressable (Interactable); the click calls its listeners in order: those of the scene data
// (a registered method of a behaviour, by name), then those added by code.
//
// Looks: the Image on the same object is tinted NormalColor, PressedColor while held, or
// DisabledColor while not pressable.
//
// Presses are routed by the Canvas (Canvas.h): the top-most visible, pressable widget under the
// pointer takes the press. A press that began before the button became visible never clicks
// it, and a button ignores presses for its first kIgnoreSeconds of unscaled time on screen (a
// thumb that was steering when a dialog opened must not pick from it).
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

 private:
  std::vector<std::function<void()>> codeListeners_;
};

}  // namespace engine
