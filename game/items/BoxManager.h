#pragma once
// BoxManager: supply boxes and their items. For now the item a broken box asks for and the egg
// flag that stops death blasts while the egg item clears the field.
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

class BoxManager : public Singleton<BoxManager> {
 public:
  static void Describe(engine::KindBuilder<BoxManager>&) {}
  bool isEgg = false;
  void SpawnItem(engine::Vec2 /*position*/) {}
};

}  // namespace game
