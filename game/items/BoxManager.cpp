#include "game/items/BoxManager.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/combat/Health.h"
#include "game/core/DeathEvents.h"
#include "game/core/RunModifiers.h"
#include "game/core/Tags.h"
#include "game/enemies/EnemyTarget.h"
#include "game/items/Box.h"

namespace game {

void BoxManager::Describe(engine::KindBuilder<BoxManager>& kind) {
  kind.Field("BoxTemplates", &BoxManager::BoxTemplates)
      .Field("ItemTemplates", &BoxManager::ItemTemplates)
      .Field("itemInt", &BoxManager::itemInt)
      .Field("timeBetweeenChests", &BoxManager::timeBetweeenChests)
      .Range(0.1, 36000)
      .Field("timeSinceChest", &BoxManager::timeSinceChest)
      .Field("chestSpawnRadius", &BoxManager::chestSpawnRadius)
      .Range(0, 1000)
      .Field("itemNum", &BoxManager::itemNum)
      .Field("flag", &BoxManager::flag)
      .Field("isEgg", &BoxManager::isEgg);
}

void BoxManager::OnStart() { cam = engine::Camera::Main(); }

void BoxManager::OnFrame() {
  timeSinceChest += engine::Time::DeltaTime();
  if (timeSinceChest < timeBetweeenChests) return;
  timeSinceChest = 0;
  const float theta = static_cast<float>(engine::GlobalRandom().Range(0, 360)) * engine::kDegToRad;
  SpawnBox(HeroPosition() + engine::Vec2{std::cos(theta), std::sin(theta)} * chestSpawnRadius);
}

engine::Vec2 BoxManager::HeroPosition() const {
  return EnemyTarget::Instance().Object().Position().xy();
}

void BoxManager::SpawnBox(engine::Vec2 pos) {
  if (BoxTemplates.empty()) {
    engine::log::WarningOnce("BoxManager: no box templates; no supply box placed");
    return;
  }
  const int i = engine::GlobalRandom().Range(0, static_cast<int>(BoxTemplates.size()));
  const engine::SceneObject* box = BoxTemplates[static_cast<size_t>(i)].Get();
  if (!box) {
    engine::log::WarningOnce("BoxManager: box template {} is missing; no supply box placed", i);
    return;
  }
  Object().GetScene()->Clone(*box, {pos.x, pos.y, 0});
}

BoxManager::ITEMNUM BoxManager::ItemForRoll(int r) {
  // The odds read 0-34 heart, 36-69 watermelon and 70-99 egg, which leaves 35 to nobody. It goes
  // to the heart: the heal is what a player in trouble hopes for when a box breaks.
  if (r <= 35) return HEART;
  if (r <= 69) return WATERMELON;
  return EGG;
}

void BoxManager::SpawnItem(engine::Vec2 pos) {
  ++boxesBroken;  // a broken box is what asks for an item
  itemInt = ItemForRoll(engine::GlobalRandom().Range(0, 100));
  const engine::SceneObject* item = itemInt < static_cast<int32_t>(ItemTemplates.size())
                                        ? ItemTemplates[static_cast<size_t>(itemInt)].Get()
                                        : nullptr;
  if (!item) {
    engine::log::WarningOnce("BoxManager: no item template {}; the box drops nothing", itemInt);
    return;
  }
  engine::SceneObject& clone = Object().GetScene()->Clone(*item, {pos.x, pos.y, 0});
  if (Box* box = clone.GetBehaviour<Box>()) box->itemNum = itemInt;
}

void BoxManager::ItemAbility(int32_t item, Health* target) {
  switch (item) {
    case HEART:
      if (target) target->HealAThird();
      return;
    case EGG:
      engine::log::Info("get itemEgg");
      EggAbility();
      return;
    case WATERMELON:
      flag = true;
      StartRoutine(WaitSeconds());
      return;
    default:
      return;
  }
}

engine::Routine BoxManager::WaitSeconds() {
  co_await engine::WaitSeconds{kWatermelonSeconds};
  // The first pull to end ends them all: a later watermelon does not prolong an earlier one.
  flag = false;
}

void BoxManager::EggAbility() {
  isEgg = true;
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
  if (!physics || physics->OverlapBox(HeroPosition(), {kEggWidth, kEggHeight}, 0, eggHits_) == 0) {
    engine::log::Info("Length = 0");
    isEgg = false;
    return;
  }
  // A death only deactivates a pooled foe (destruction waits for the frame's end), so every
  // collider found stays valid through the loop. Bosses, mini-bosses and boxes carry other tags.
  for (engine::Collider* hit : eggHits_) {
    if (!hit->Object().CompareTag(tags::kEnemy)) continue;
    if (Health* h = hit->Object().GetBehaviourInParent<Health>()) h->Die();
  }
  eggHits_.clear();
  isEgg = false;
}

namespace {

// With the explosion item an ordinary foe may blast its neighbours, but not while an egg blast
// is killing.
void HearDeath(Death& death) {
  if (!death.foe || death.tag != tags::kEnemy) return;
  Health* health = death.object.GetBehaviour<Health>();
  if (!health) return;
  if (RunModifiers::Current().isExplode && !BoxManager::Instance().isEgg)
    health->Explode(death.place, death.maxHp);
  death.blastKilled = std::exchange(health->isExplodeDead, false);
}

// A supply box leaves an item where it stood.
void HearBoxDeath(Death& death) {
  if (death.tag == tags::kBox) BoxManager::Instance().SpawnItem(death.place);
}
[[maybe_unused]] const bool kHearsDeaths = ListenToDeaths(DeathListener::Blast, &HearDeath);
[[maybe_unused]] const bool kHearsBoxDeaths = ListenToDeaths(DeathListener::BoxItem, &HearBoxDeath);

}  // namespace

}  // namespace game
