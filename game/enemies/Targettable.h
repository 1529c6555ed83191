#pragma once
// Targettable: marks what weapons may aim at. `AllTargets` holds exactly the enabled
// Targettables of active objects (a pooled foe leaves it when it goes back to its pool); it is
// class-level and outlives scene loads, and has no order.
#include <cstdint>
#include <vector>

#include "engine/scene/Registry.h"

namespace game {

class Targettable : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<Targettable>&) {}

  static const std::vector<engine::Ref<Targettable>>& AllTargets() { return allTargets_; }
  static bool Contains(const Targettable& t) { return t.slot_ >= 0; }

  Targettable() = default;
  Targettable(const Targettable& other) : engine::Behaviour(other) {}  // copies start outside

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // Removal swaps the last entry into the freed place, so each member knows its place.
  static inline std::vector<engine::Ref<Targettable>> allTargets_;
  int32_t slot_ = -1;
};

}  // namespace game
