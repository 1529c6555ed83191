#pragma once
// Singleton<T>: the scene-wide service of behaviour kind T.
//
// Instance never fails: it gives the registered instance while not absent, else any live T in
// the loaded scene (registering it), else a fresh T on a new empty scene object, which then hears
// OnCreatedAsStandIn so it can take its place at once (the hero's substitute stands where the
// hero died from the moment it exists). Every T registers itself when created in a running scene
// (templates never are), so the most recent wins; nothing is checked or destroyed. The
// registration is class-level: it outlives a scene load as a reference and reads as absent once
// its object is destroyed.
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"

namespace game {

template <class T>
class Singleton : public engine::Behaviour {
 public:
  static T& Instance() {
    if (T* registered = instance_.Get()) return *registered;
    engine::Scene& scene = engine::Engine::Current().ActiveScene();
    if (T* found = scene.FindFirst<T>()) {
      instance_ = found;
      return *found;
    }
    T& created = scene.CreateObject().AddBehaviour<T>();
    instance_ = &created;
    static_cast<Singleton&>(created).OnCreatedAsStandIn();
    return created;
  }

  // True while a registered instance exists and is not absent; never searches or creates.
  static bool HasInstance() { return instance_ != nullptr; }

 protected:
  void RegisterAsService() override { instance_ = static_cast<T*>(this); }
  // Called on a T that a lookup created because none existed.
  virtual void OnCreatedAsStandIn() {}

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace game
