/*
 * Hands the hero's position from one target object to the next through DialogManager.PlayerPos,
 * read at start and written at destruction.
 */
#include "game/enemies/EnemyTarget.h"

#include "game/combat/Health.h"
#include "game/core/DialogManager.h"

namespace game {

Health* EnemyTarget::HeroHealth() { return Instance().GetBehaviour<Health>(); }

void EnemyTarget::MoveToPlayerPos() {
  engine::Vec2 at = DialogManager::Instance().PlayerPos;
  Object().SetPosition({at.x, at.y, 0});
}

void EnemyTarget::OnStart() { MoveToPlayerPos(); }

void EnemyTarget::OnCreatedAsStandIn() { MoveToPlayerPos(); }

void EnemyTarget::OnDestroyed() {
  // Just x and y are kept; MoveToPlayerPos sets z back to 0.
  engine::Vec3 last = Object().Position();
  DialogManager::Instance().PlayerPos = {last.x, last.y};
}

}  // namespace game
