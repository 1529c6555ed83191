#pragma once
// Box: the behaviour of a dropped item (heart, egg, watermelon). When the hero touches it, by a
// trigger or a solid contact, the BoxManager service carries out the item for the hero's health,
// the pick-up sparkle plays where it lay, and the item goes.
#include <cstdint>

#include "engine/physics/Contact.h"
#include "engine/scene/Registry.h"
#include "game/items/BoxManager.h"

namespace game {

class Health;

class Box : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<Box>& kind);

  using ITEMNUM = BoxManager::ITEMNUM;

  engine::Ref<Health> health;  // the health of whatever touched it last
  int32_t itemNum = 0;         // the item kind, set when the item is dropped

  void OnTriggerBegin(const engine::Contact& contact) override { Touched(contact); }
  void OnSolidBegin(const engine::Contact& contact) override { Touched(contact); }

 private:
  void Touched(const engine::Contact& contact);
};

}  // namespace game
