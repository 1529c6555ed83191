#pragma once
// BoxManager: supply boxes and their items. For now the item a broken box asks for, the egg
// flag that stops death blasts while the egg item clears the field, and the heart's heal that
// the "Heart" passive item also uses.
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

class Health;

class BoxManager : public Singleton<BoxManager> {
 public:
  static void Describe(engine::KindBuilder<BoxManager>&) {}
  bool isEgg = false;
  void SpawnItem(engine::Vec2 /*position*/) {}
  // Carries out item `itemNum` for `health`; 0 is the heart (a third of its maximum back).
  void ItemAbility(int itemNum, Health* health);
};

}  // namespace game
