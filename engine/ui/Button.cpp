/*
 * Runs a button's clicks, times how long it has been drawn without a break, and loads its
 * scene-data listeners. NoteDrawn keeps one record of the drawn frames, and SecondsOnScreen,
 * Pressable, RestartGuard and GuardFlash all work from it, so a frame without that call makes the
 * button count as off screen. Click tests only interactable; a caller that wants the time guard as
 * well has to ask Pressable first.
 */
#include "engine/ui/Button.h"

#include "engine/loop/Time.h"
#include "engine/scene/GuardedCall.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Button::Describe(KindBuilder<Button>& kind) {
  kind.Field("Interactable", &Button::interactable)
      .Field("NormalColor", &Button::normalColor)
      .Range(0, 1)
      .Field("PressedColor", &Button::pressedColor)
      .Range(0, 1)
      .Field("DisabledColor", &Button::disabledColor)
      .Range(0, 1)
      .Field("OnClick", &Button::onClick);
}

void Button::Click() {
  if (!interactable) return;
  // Listeners may close the dialog this button is on, or destroy it: each one is looked up
  // afresh, and code listeners are copied first.
  // A listener that fails is logged and the others still run.
  for (size_t i = 0; i < onClick.size(); ++i) {
    // A copy, so the method and argument stay valid through the call even if the listener changes
    // onClick.
    const ClickListener l = onClick[i];
    if (Behaviour* target = l.target.Get(); target && l.method)
      GuardedCall(*target, l.method->name.c_str(), [&] { l.method->call(*target, l.argument); });
  }
  // Copied after the scene listeners ran: a listener one of them adds is called in this click, one
  // added by a code listener waits for the next.
  const auto listeners = codeListeners_;
  for (const auto& listener : listeners) GuardedCall(*this, "OnClick", [&] { listener(); });
}

void Button::NoteDrawn() {
  ScreenTime& t = screenTime_.value;
  const uint64_t frame = Time::FrameCount();
  // A second call in the same frame must stop here, or the test below would see a gap and restart
  // the time.
  if (t.lastFrame == frame) return;
  // One missed frame starts a new stay: last drawn in 10 and now in 12, 11 != 12, so the time
  // starts again.
  if (t.lastFrame == 0 || t.lastFrame + 1 != frame) {
    t.since = Time::UnscaledTime();
    t.restarted = false;
  }
  t.lastFrame = frame;
}

double Button::SecondsOnScreen() const {
  const ScreenTime& t = screenTime_.value;
  // Between frames the last one drawn is the current frame; inside a frame, before the
  // canvases draw, it is the one before.
  if (t.lastFrame == 0 || t.lastFrame + 1 < Time::FrameCount()) return -1;
  return Time::UnscaledTime() - t.since;
}

// Off screen, SecondsOnScreen gives -1, which fails the comparison without a test of its own.
bool Button::Pressable() const {
  // A hair of slack: 15 frames of 1/60 s add up to 0.25 s give or take a rounding.
  return interactable && IsActiveAndEnabled() && SecondsOnScreen() >= kIgnoreSeconds - 1e-6;
}

void Button::RestartGuard() {
  if (SecondsOnScreen() < 0) return;
  screenTime_.value.since = Time::UnscaledTime();
  screenTime_.value.restarted = true;
}

float Button::GuardFlash() const {
  const double seconds = SecondsOnScreen();
  // The restarted flag stays set after the guard has run out, so the time test is what ends the
  // flash.
  if (!screenTime_.value.restarted || seconds < 0 || seconds >= kIgnoreSeconds) return 0;
  // 0.1 s after a restart this is 1 - 0.1 / 0.25 = 0.6.
  return static_cast<float>(1 - seconds / kIgnoreSeconds);
}

bool FieldCodec<ClickListener>::Load(ClickListener& out, const nlohmann::json& j, FieldContext& ctx,
                                     std::string& error) {
  if (!j.is_object() || !j.contains("target") || !j.contains("kind") || !j.contains("method") ||
      !j["kind"].is_string() || !j["method"].is_string()) {
    error =
        "expected {\"target\": {\"object\": \"path\"}, \"kind\": \"Kind\", \"method\": \"Name\"}";
    return false;
  }
  SceneObject* object = detail::ResolveReference(j["target"], ctx, error);
  if (!object) return false;
  const std::string kindName = j["kind"].get<std::string>();
  const KindInfo* kind = KindRegistry::Global().Find(kindName);
  if (!kind) {
    error = "no behaviour kind named \"" + kindName + "\"";
    return false;
  }
  const std::string methodName = j["method"].get<std::string>();
  const MethodInfo* method = KindRegistry::FindMethod(*kind, methodName);
  if (!method) {
    error = "kind " + kindName + " has no method \"" + methodName + "\" for buttons";
    return false;
  }
  Behaviour* target = nullptr;
  // Takes the first behaviour of exactly this kind; a second one of the same kind on the object
  // cannot be reached.
  for (size_t i = 0; i < object->BehaviourCount() && !target; ++i)
    if (&object->BehaviourAt(i).Kind() == kind) target = &object->BehaviourAt(i);
  if (!target) {
    error = "object \"" + object->Name() + "\" has no " + kindName;
    return false;
  }
  out.target = target;
  out.method = method;
  out.argument = j.contains("arg") ? j["arg"] : nlohmann::json();
  // Equal means a mismatch: an argument is needed but null, or given but not taken. An explicit
  // null counts as none. By now `out` is already filled, even when this fails.
  if (method->takesArgument == out.argument.is_null()) {
    error = "method \"" + methodName + "\" " +
            (method->takesArgument ? "takes an \"arg\"" : "takes no \"arg\"");
    return false;
  }
  return true;
}

// A target outside the cloned objects has no copy in the map, so the listener keeps calling the
// original.
void FieldCodec<ClickListener>::Remap(ClickListener& listener, const CloneMap& map) {
  if (Behaviour* target = listener.target.Get())
    if (Trackable* copy = map.Find(target)) listener.target = static_cast<Behaviour*>(copy);
}

}  // namespace engine
