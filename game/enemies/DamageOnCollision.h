#pragma once
// DamageOnCollision: contact damage a foe deals to the hero, every physics step the two touch
// (there is no invulnerability window), with an optional push of the foe away from the hero.
#include "engine/scene/Registry.h"

namespace game {

class CharacterController;

class DamageOnCollision : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<DamageOnCollision>& kind);

  engine::Ref<CharacterController> characterController;
  float BlinkDistanceOnCollision = 0;
  float Damage = 1;  // hit points per physics step of contact

  void OnStart() override;
  void OnSolidStay(const engine::Contact& contact) override;
};

}  // namespace game
