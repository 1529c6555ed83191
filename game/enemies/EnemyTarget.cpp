#include "game/enemies/EnemyTarget.h"

#include "game/combat/Health.h"
#include "game/core/DialogManager.h"
#include "game/player/CharacterController.h"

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

namespace {

// A hurt foe is pushed a little away from the hero, by the mover of the body it belongs to.
void PushAwayFromHero(Health& hurt, float distance) {
  EnemyTarget& hero = EnemyTarget::Instance();
  if (CharacterController* cc = hurt.Object().GetBehaviourInParent<CharacterController>())
    cc->BlinkAwayFromTarget(hero.Object(), distance);
}
[[maybe_unused]] const bool kPushes = (Health::pushAwayFromHero = &PushAwayFromHero, true);

}  // namespace

}  // namespace game
