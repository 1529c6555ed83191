// The weapon service's view of the target registry: the target nearest the hero, and whether
// there is anything to aim at.
#include "engine/loop/Time.h"
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/Targettable.h"
#include "game/weapons/Weapon.h"

namespace game {

engine::SceneObject* Weapon::GetNearestTarget() {
  return Targettable::Nearest(EnemyTarget::Instance().Object().Position().xy(),
                              Targettable::AllTargets(),
                              [](const engine::Ref<Targettable>& t) { return t.Get(); });
}

engine::SceneObject* Weapon::NearestTargetNow() {
  // The twelve records and the laser controller ask in the frame's updates, after the physics
  // steps have moved everyone, so the first scan of the registry serves the rest of the frame:
  // the same hero, the same members (the version), the same answer, at a twelfth of the cost
  // of a crowd of thousands.
  struct Scan {
    uint64_t frame = ~uint64_t{0}, version = 0;
    engine::Vec3 hero;
    engine::Ref<engine::SceneObject> nearest;
  };
  static Scan scan;
  const engine::Vec3 hero = EnemyTarget::Instance().Object().Position();
  if (scan.frame != engine::Time::FrameCount() || scan.version != Targettable::Version() ||
      !(scan.hero == hero)) {
    scan = {engine::Time::FrameCount(), Targettable::Version(), hero, GetNearestTarget()};
  }
  return scan.nearest.Get();
}

bool Weapon::HasValidTarget() const { return !Targettable::AllTargets().empty(); }

}  // namespace game
