/*
 * Samples the game once a frame and turns the samples into JSON at the end. AfterFrame keeps what
 * would otherwise be lost between frames, the death time and the largest live count, while Summary
 * reads the kill and spawn counters straight from the game, so these must still exist when it
 * runs.
 */
#include "app/RunObserver.h"

#include "engine/loop/Time.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/enemies/Targettable.h"
#include "game/meta/PlayerMetaData.h"
#include "game/player/Player.h"

namespace app {

void RunObserver::AfterFrame() {
  const bool heroAlive = game::Player::HasInstance();
  if (heroAlive) heroSeen_ = true;
  // A missing hero counts as dead only after one has been seen, so the frames before the hero
  // appears are no death. Once set, the time is kept, even if another hero comes and dies later.
  if (heroSeen_ && !heroAlive && !deathSecond_) deathSecond_ = engine::Time::GameTime();
  liveMax_ = std::max(liveMax_, game::Targettable::AllTargets().size());
}

nlohmann::json RunObserver::Summary() const {
  // These zeros stand when no spawn manager exists, so a report has the same keys either way.
  nlohmann::json spawned = {{"waves", 0},       {"rings_kind4", 0},
                            {"rings_kind5", 0}, {"mini_bosses", 0},
                            {"bosses", 0},      {"enemies_by_kind", nlohmann::json::object()}};
  if (game::EnemySpawnManager::HasInstance()) {
    const game::SpawnCounts& c = game::EnemySpawnManager::Instance().Counts();
    spawned["waves"] = c.waves;
    spawned["rings_kind4"] = c.ringsKind4;
    spawned["rings_kind5"] = c.ringsKind5;
    spawned["mini_bosses"] = c.miniBosses;
    spawned["bosses"] = c.bosses;
    // Kinds with a count of 0 are left out, so a reader must take a missing kind as none spawned.
    for (int kind = 0; kind < game::kEnemyKinds; ++kind)
      if (c.enemiesByKind[kind] > 0)
        spawned["enemies_by_kind"][std::to_string(kind)] = c.enemiesByKind[kind];
  }
  return {
      {"hero_alive", game::Player::HasInstance()},
      {"death_second", deathSecond_ ? nlohmann::json(*deathSecond_) : nlohmann::json(nullptr)},
      {"kills", game::PlayerMetaData::EnemiesKilled},
      {"live_enemies_end", game::Targettable::AllTargets().size()},
      {"live_enemies_max", liveMax_},
      {"spawned", spawned},
  };
}

}  // namespace app
