#pragma once
// Targettable: marks what weapons may aim at. `AllTargets` holds exactly the enabled
// Targettables of active objects (a pooled foe leaves it when it goes back to its pool); it is
// class-level and outlives scene loads, and has no order.
#include <cstdint>
#include <vector>

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

class Targettable : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<Targettable>&) {}

  static const std::vector<engine::Ref<Targettable>>& AllTargets() { return allTargets_; }
  static bool Contains(const Targettable& t) { return t.slot_ >= 0; }
  // Grows whenever a target joins or leaves: equal readings mean the same membership.
  static uint64_t Version() { return version_; }

  // The object of the first of `targets` nearest to `from` in the x-y plane (a later one
  // replaces it only when strictly closer); none for an empty list. `get` turns an entry into
  // its Targettable (or none, skipped).
  template <class Targets, class Get>
  static engine::SceneObject* Nearest(engine::Vec2 from, const Targets& targets, Get get) {
    engine::SceneObject* nearest = nullptr;
    float best = 0;
    for (const auto& entry : targets) {
      Targettable* t = get(entry);
      if (!t) continue;
      const float d = engine::Vec2::Distance(t->Object().Position().xy(), from);
      if (!nearest || d < best) {
        nearest = &t->Object();
        best = d;
      }
    }
    return nearest;
  }

  Targettable() = default;
  Targettable(const Targettable& other) : engine::Behaviour(other) {}  // copies start outside

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // Removal swaps the last entry into the freed place, so each member knows its place.
  static inline std::vector<engine::Ref<Targettable>> allTargets_;
  static inline uint64_t version_ = 0;
  int32_t slot_ = -1;
};

}  // namespace game
