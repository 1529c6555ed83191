#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/Targettable.h"
#include "game/weapons/Weapon.h"

namespace game {

engine::SceneObject* Weapon::GetNearestTarget() const {
  const engine::Vec2 hero = EnemyTarget::Instance().Object().Position().xy();
  engine::SceneObject* kept = nullptr;
  float best = 0;
  for (const auto& ref : Targettable::AllTargets()) {
    Targettable* t = ref.Get();
    if (!t) continue;
    const float d = engine::Vec2::Distance(t->Object().Position().xy(), hero);
    if (!kept || d < best) {
      kept = &t->Object();
      best = d;
    }
  }
  return kept;
}

bool Weapon::HasValidTarget() const { return !Targettable::AllTargets().empty(); }

}  // namespace game
