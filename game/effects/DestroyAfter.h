#pragma once
// DestroyAfter: destroys its object once Lifespan seconds of play have passed (at 0 or below);
// the count stands still while the game is paused.
#include "engine/scene/Registry.h"

namespace game {

class DestroyAfter : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<DestroyAfter>& kind);

  float Lifespan = 2;  // seconds left

  void OnFrame() override;
};

}  // namespace game
