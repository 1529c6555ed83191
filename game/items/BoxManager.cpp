#include "game/items/BoxManager.h"

#include "engine/platform/Log.h"
#include "game/combat/Health.h"

namespace game {

namespace {
constexpr int kHeart = 0;
}  // namespace

void BoxManager::ItemAbility(int itemNum, Health* health) {
  if (itemNum != kHeart || !health) return;
  health->ChangeHp(health->maxHp / 3);
  engine::log::Info("30% Heal : {}", health->currentHp);
}

}  // namespace game
