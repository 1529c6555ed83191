#pragma once
// Relic: a dropped relic on the field, of a grade set at the drop. The hero's touch picks it up:
// a small burst, the relic goes, and the reveal opens (which applies it).
#include "engine/physics/Contact.h"
#include "engine/scene/Registry.h"
#include "game/relics/RelicTable.h"

namespace game {

class Relic : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<Relic>& kind);

  int relicInt = 0;  // unused
  float gradeCoefficient = 0.1f;
  RELICGRADE relicGrade = RELICGRADE::RARE;

  void OnTriggerBegin(const engine::Contact& contact) override { Touched(contact); }
  void OnSolidBegin(const engine::Contact& contact) override { Touched(contact); }

 private:
  void Touched(const engine::Contact& contact);
  bool taken_ = false;  // two colliders of the hero may touch in one step: one pick-up
};

}  // namespace game
