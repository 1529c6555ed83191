#include "game/enemies/EnemyTarget.h"

#include "game/core/DialogManager.h"

namespace game {

void EnemyTarget::OnStart() {
  engine::Vec2 start = DialogManager::Instance().PlayerPos;
  Object().SetPosition({start.x, start.y, 0});
}

void EnemyTarget::OnDestroyed() {
  engine::Vec3 last = Object().Position();
  DialogManager::Instance().PlayerPos = {last.x, last.y};
}

}  // namespace game
