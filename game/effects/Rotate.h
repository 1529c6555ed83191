#pragma once
// Rotate: a steady spin about the view axis, `speed` degrees per second (counter-clockwise for
// positive speeds), in the object's own frame; it stops while the game is paused.
#include "engine/scene/Registry.h"

namespace game {

class Rotate : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<Rotate>& kind);

  float speed = 300;  // degrees per second

  void OnFrame() override;
};

}  // namespace game
