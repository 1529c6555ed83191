#pragma once
// Behaviour: a unit of logic attached to one scene object, called by the frame loop.
//
// The engine calls, in the order of one frame (see engine/loop/Engine.h for the whole frame):
//   OnCreated        once, when the object is first active (scene load or clone)
//   OnEnabled        each time the behaviour becomes active, including right after OnCreated
//   OnStart          once, before the first OnFrame, in a frame after the one that created it
//   OnPhysicsStep    at the fixed physics rate, before bodies are integrated
//   OnFrame          once per frame
//   OnLateFrame      once per frame, after every OnFrame
//   OnDisabled       each time it becomes inactive, and before it is destroyed
//   OnDestroyed      when its object is destroyed (by the game, a scene load or the exit)
//   OnApplicationQuit once, before the exit destroys the objects; every behaviour hears it,
//                    on inactive objects and switched off too
// When the application loses or regains focus, between frames (Engine::SetApplicationFocus), to
// every active and enabled behaviour of the active scene:
//   OnApplicationFocus(false)  the window lost input focus, was minimised or hidden, or the
//                    phone sent the app to the background; sound has already stopped (a window
//                    runs no frames while minimised, hidden or in the background)
//   OnApplicationFocus(true)   it is back and sound resumes; the next frame is one ordinary
//                    frame, however long it was away
// Physics contacts (engine/physics/PhysicsWorld.h), after each physics step:
//   OnTriggerBegin / OnTriggerEnd / OnSolidBegin / OnSolidStay
// Interface drags (engine/ui/ScrollView.h), to the behaviours on a scroll view's object, during
// the canvas's OnFrame (which runs while paused too):
//   OnBeginDrag      a press on the view moved far enough to become a drag
//   OnDrag           each frame the dragging pointer moved, after the content followed it
//   OnEndDrag        the pointer let go (the content keeps its velocity unless this sets a
//                    position)
// Override them as public members: the kind table looks at which ones a kind overrides so the
// per-frame passes visit only behaviours that do work in them, and contacts, drags and focus
// changes reach only kinds that take them.
//
// A behaviour is copyable: cloning a template copies each behaviour with its current field
// values. The copy gets fresh engine state (not attached, not created, no routines).
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/KindInfo.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

// Physics reports (filled by engine/physics). Declared here so behaviours can override the calls.
struct Contact;

class Behaviour : public Trackable {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Trackable(other), enabled_(other.enabled_) {}
  Behaviour& operator=(const Behaviour&) = delete;
  ~Behaviour() override;

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnTriggerBegin(const Contact&) {}
  virtual void OnTriggerEnd(const Contact&) {}
  virtual void OnSolidBegin(const Contact&) {}
  virtual void OnSolidStay(const Contact&) {}
  virtual void OnBeginDrag() {}
  virtual void OnDrag() {}
  virtual void OnEndDrag() {}

  SceneObject& Object() const { return *object_; }
  const KindInfo& Kind() const { return *kind_; }

  // The behaviour's own switch; it runs only while enabled and its object is active.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return live_; }

  // Runs `routine` up to its first wait now; the rest follows in later frames.
  void StartRoutine(Routine routine);
  // Stops every routine this behaviour started.
  void StopAllRoutines() { ++routineEpoch_; }
  uint32_t RoutineEpoch() const { return routineEpoch_; }

  // Lookups on this behaviour's object (see SceneObject).
  template <class T>
  T* GetBehaviour() const;

 protected:
  // Hook for service kinds: runs just before OnCreated (engine/scene users: see game Singleton).
  virtual void RegisterAsService() {}

 private:
  friend class SceneObject;
  friend class Scene;
  template <class T>
  friend KindInfo& KindOf();

  SceneObject* object_ = nullptr;  // the owner; a behaviour never outlives it
  const KindInfo* kind_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;      // OnCreated delivered
  bool started_ = false;      // OnStart delivered
  bool live_ = false;         // OnEnabled delivered and OnDisabled not yet
  bool startQueued_ = false;  // waiting in the scene's start list
  bool destroyPending_ = false;
  uint32_t routineEpoch_ = 0;
  int32_t dispatchIndex_[kPhaseCount] = {-1, -1, -1};
};

namespace detail {
template <class T>
constexpr uint8_t PhasesOf() {
  uint8_t phases = 0;
  if (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Behaviour::*)()>)
    phases |= kPhasePhysicsStep;
  if (!std::is_same_v<decltype(&T::OnFrame), void (Behaviour::*)()>) phases |= kPhaseFrame;
  if (!std::is_same_v<decltype(&T::OnLateFrame), void (Behaviour::*)()>) phases |= kPhaseLateFrame;
  return phases;
}
template <class T>
constexpr uint8_t ContactCallsOf() {
  using Call = void (Behaviour::*)(const Contact&);
  uint8_t calls = 0;
  if (!std::is_same_v<decltype(&T::OnTriggerBegin), Call>) calls |= kContactTriggerBegin;
  if (!std::is_same_v<decltype(&T::OnTriggerEnd), Call>) calls |= kContactTriggerEnd;
  if (!std::is_same_v<decltype(&T::OnSolidBegin), Call>) calls |= kContactSolidBegin;
  if (!std::is_same_v<decltype(&T::OnSolidStay), Call>) calls |= kContactSolidStay;
  return calls;
}
template <class T>
constexpr uint8_t DragCallsOf() {
  using Call = void (Behaviour::*)();
  uint8_t calls = 0;
  if (!std::is_same_v<decltype(&T::OnBeginDrag), Call>) calls |= kDragBegin;
  if (!std::is_same_v<decltype(&T::OnDrag), Call>) calls |= kDragMove;
  if (!std::is_same_v<decltype(&T::OnEndDrag), Call>) calls |= kDragEnd;
  return calls;
}
template <class T>
constexpr bool TakesApplicationFocus() {
  return !std::is_same_v<decltype(&T::OnApplicationFocus), void (Behaviour::*)(bool)>;
}
}  // namespace detail

// The kind table entry of T, created on first use. Registration (KindRegistry) adds its name,
// designer fields and button methods.
template <class T>
KindInfo& KindOf() {
  static_assert(std::is_base_of_v<Behaviour, T>);
  static_assert(std::is_copy_constructible_v<T>, "behaviours are cloned by copy");
  static KindInfo info = [] {
    KindInfo k;
    k.create = []() -> std::unique_ptr<Behaviour> { return std::make_unique<T>(); };
    k.clone = [](const Behaviour& b) -> std::unique_ptr<Behaviour> {
      return std::make_unique<T>(static_cast<const T&>(b));
    };
    k.phases = detail::PhasesOf<T>();
    k.contactCalls = detail::ContactCallsOf<T>();
    k.dragCalls = detail::DragCallsOf<T>();
    k.takesApplicationFocus = detail::TakesApplicationFocus<T>();
    return k;
  }();
  return info;
}

}  // namespace engine
