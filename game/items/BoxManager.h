#pragma once
// BoxManager: supply boxes and the items they break into. Every timeBetweeenChests seconds of
// game time it places a random box on a circle around the hero (the first one on its first
// frame); a broken box asks it for an item at its place, and a collected item (or the Heart
// passive) asks it to carry the item out: a heart heals a third of the hero's maximum health, an
// egg kills the ordinary foes in a 6 x 10 box around the hero, a watermelon raises `flag` for
// 1.5 s of game time, while which gems fly to the hero from farther away.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Singleton.h"

namespace game {

class Health;

class BoxManager : public Singleton<BoxManager> {
 public:
  static void Describe(engine::KindBuilder<BoxManager>& kind);

  enum ITEMNUM : int32_t { HEART = 0, EGG = 1, WATERMELON = 2 };

  // Seconds of game time a watermelon's pull lasts.
  static constexpr float kWatermelonSeconds = 1.5f;
  // The egg's blast: a box of this full size centred on the hero.
  static constexpr float kEggWidth = 6, kEggHeight = 10;

  std::vector<engine::Ref<engine::SceneObject>> BoxTemplates;
  std::vector<engine::Ref<engine::SceneObject>> ItemTemplates;  // indexed by ITEMNUM
  int32_t itemInt = 0;                                          // the item kind drawn last
  float timeBetweeenChests = 60;
  float timeSinceChest = 99;  // above the period, so the first box comes on the first frame
  float chestSpawnRadius = 10;
  std::vector<engine::Ref<engine::SceneObject>> gemList;
  engine::Ref<Health> health;
  engine::Ref<engine::Camera> cam;
  int32_t itemNum = 0;
  bool flag = false;   // a watermelon's pull is on: gems come from 8 units
  bool isEgg = false;  // an egg blast is killing: deaths do not explode meanwhile

  // What this run did, for the run report: boxes broken, items picked up by ITEMNUM.
  int boxesBroken = 0;
  int itemsPicked[3] = {0, 0, 0};

  // The item kind a roll r in [0, 100) of SpawnItem gives.
  static ITEMNUM ItemForRoll(int r);

  void SpawnBox(engine::Vec2 pos);
  void SpawnItem(engine::Vec2 pos);
  // Carries out item `item` for `target` (the hero's health); an unknown kind does nothing.
  void ItemAbility(int32_t item, Health* target);
  void EggAbility();
  engine::Routine WaitSeconds();

  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Vec2 HeroPosition() const;
  // The egg's query results, reused from blast to blast.
  std::vector<engine::Collider*> eggHits_;
};

}  // namespace game
