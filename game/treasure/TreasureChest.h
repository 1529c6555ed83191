#pragma once
// TreasureChest: a chest on the field. For now the flag a mini-boss death clears.
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

class TreasureChest : public Singleton<TreasureChest> {
 public:
  static void Describe(engine::KindBuilder<TreasureChest>&) {}
  bool isLevelUp = false;
};

}  // namespace game
