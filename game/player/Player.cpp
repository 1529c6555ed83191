/*
 * Looks up the Health on its own object once at start, then offers it a heal scaled by frame time
 * on each frame.
 */
#include "game/player/Player.h"

#include "engine/loop/Time.h"
#include "game/combat/Health.h"

namespace game {

void Player::OnStart() { health = GetBehaviour<Health>(); }

void Player::OnFrame() { HpRegen(health.Get()); }

void Player::HpRegen(Health* target) {
  if (!target || !RunModifiers::Current().isRegen || target->currentHp >= target->maxHp) return;
  target->ChangeHp(target->maxHp * 0.01f * engine::Time::DeltaTime(), nullptr);
}

}  // namespace game
