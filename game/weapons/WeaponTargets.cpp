// The weapon service's view of the target registry: the target nearest the hero, and whether
// there is anything to aim at.
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/Targettable.h"
#include "game/weapons/Weapon.h"

namespace game {

engine::SceneObject* Weapon::GetNearestTarget() const {
  return Targettable::Nearest(EnemyTarget::Instance().Object().Position().xy(),
                              Targettable::AllTargets(),
                              [](const engine::Ref<Targettable>& t) { return t.Get(); });
}

bool Weapon::HasValidTarget() const { return !Targettable::AllTargets().empty(); }

}  // namespace game
