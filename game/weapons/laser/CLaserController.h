#pragma once
// CLaserController: keeps the laser's target. `enemies` is the target nearest the hero, written
// each frame by this controller and by every weapon record (through the service, which a scene
// without a laser gets created on demand). routine_shoot() snaps the curve's end point onto it.
//
// Scene data: {"kind": "CLaserController"}; a button may call "routine_shoot".
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Singleton.h"

namespace game {

class Weapon;

class CLaserController : public Singleton<CLaserController> {
 public:
  static void Describe(engine::KindBuilder<CLaserController>& kind);

  engine::Ref<Weapon> weapon;  // the Weapon on this object, if any; nothing reads it
  engine::Ref<engine::SceneObject> enemies;
  engine::Vec3 velocity;  // nothing reads or writes it
  engine::Ref<engine::SceneObject> end_point;

  void OnStart() override;
  void OnFrame() override;
  // While its object is active: end_point = the CBezier service's last control point, moved onto
  // `enemies` when there is a target.
  void routine_shoot();
};

}  // namespace game
