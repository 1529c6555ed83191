// The weapon service's view of the target registry: the target nearest the hero, and whether
// there is anything to aim at.
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/Targettable.h"
#include "game/weapons/Weapon.h"

namespace game {

engine::SceneObject* Weapon::GetNearestTarget() const {
  const engine::Vec2 hero = EnemyTarget::Instance().Object().Position().xy();
  engine::SceneObject* nearest = nullptr;
  float best = 0;
  // The first target found is kept; a later one replaces it only when strictly closer.
  for (const engine::Ref<Targettable>& entry : Targettable::AllTargets()) {
    Targettable* t = entry.Get();
    if (!t) continue;
    const float d = engine::Vec2::Distance(t->Object().Position().xy(), hero);
    if (!nearest || d < best) {
      nearest = &t->Object();
      best = d;
    }
  }
  return nearest;
}

bool Weapon::HasValidTarget() const { return !Targettable::AllTargets().empty(); }

}  // namespace game
