/*
 * Places chests from two triggers, a timer run by the frame and the death of a mini-boss, and both
 * end in SpawnChest. That clones a random template, counts it and gives the clone its arrow. A
 * mini-boss chest leaves the timer alone, so the timed chests keep their rhythm.
 */
#include "game/treasure/TreasureSpawnManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"
#include "game/core/DeathEvents.h"
#include "game/core/Tags.h"
#include "game/enemies/EnemyTarget.h"
#include "game/treasure/TreasureArrow.h"
#include "game/treasure/TreasureChest.h"

namespace game {

void TreasureSpawnManager::Describe(engine::KindBuilder<TreasureSpawnManager>& kind) {
  kind.Field("TreasureChestTemplates", &TreasureSpawnManager::TreasureChestTemplates)
      .Field("TreasureArrowTemplate", &TreasureSpawnManager::TreasureArrowTemplate)
      .Field("timeBetweeenChests", &TreasureSpawnManager::timeBetweeenChests)
      .Field("timeSinceChest", &TreasureSpawnManager::timeSinceChest)
      .Field("chestSpawnRadius", &TreasureSpawnManager::chestSpawnRadius);
}

void TreasureSpawnManager::OnFrame() {
  timeSinceChest += engine::Time::DeltaTime();
  if (timeSinceChest < timeBetweeenChests) return;
  // Reset before the spawn, so a missing template costs a full interval instead of a retry every
  // frame. Any overshoot is dropped.
  timeSinceChest = 0;
  // A whole degree from 0 to 359; at 90 the chest stands chestSpawnRadius straight above the hero
  // in y.
  const float theta = static_cast<float>(engine::GlobalRandom().Range(0, 360)) * engine::kDegToRad;
  const engine::Vec2 hero = EnemyTarget::Instance().Object().Position().xy();
  SpawnChest(hero + engine::Vec2{std::cos(theta), std::sin(theta)} * chestSpawnRadius);
}

void TreasureSpawnManager::SpawnChest(engine::Vec2 pos) {
  if (TreasureChestTemplates.empty()) {
    engine::log::WarningOnce("TreasureSpawnManager: no chest templates; no chest placed");
    return;
  }
  const int i = engine::GlobalRandom().Range(0, static_cast<int>(TreasureChestTemplates.size()));
  const engine::SceneObject* chestTemplate = TreasureChestTemplates[static_cast<size_t>(i)].Get();
  if (!chestTemplate) {
    engine::log::WarningOnce("TreasureSpawnManager: chest template {} is missing; no chest placed",
                             i);
    return;
  }
  engine::SceneObject& chest = Object().GetScene()->Clone(*chestTemplate, {pos.x, pos.y, 0});
  // Counted after the clone, so the early returns above leave the count true.
  ++chestsPlaced;
  // The arrow gets the clone, not the template, since it lives as long as its target.
  TreasureArrow::PointAt(TreasureArrowTemplate, chest);
}

namespace {

// A mini-boss leaves a chest where it fell.
void HearDeath(Death& death) {
  if (!death.foe || death.tag != tags::kMiniBoss) return;
  // Nothing reads the flag; with no chest about, there is none to clear (a lookup would leave an
  // empty stand-in chest in the scene).
  if (TreasureChest::HasInstance()) TreasureChest::Instance().isLevelUp = false;
  TreasureSpawnManager::Instance().SpawnChest(death.place);
}
// The initializer is there for its side effect: it registers HearDeath before any death can be
// announced in play.
[[maybe_unused]] const bool kHearsDeaths = ListenToDeaths(DeathListener::MiniBossChest, &HearDeath);

}  // namespace

}  // namespace game
