#include "game/meta/PlayerMetaData.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/store/Settings.h"
#include "game/combat/Health.h"
#include "game/core/DeathEvents.h"
#include "game/core/TimeManager.h"
#include "game/meta/StoredChange.h"

namespace game {
void PlayerMetaData::Describe(engine::KindBuilder<PlayerMetaData>& kind) {
  kind.Field("LegacyCoe", &PlayerMetaData::LegacyCoe)
      .Field("DeathSounds", &PlayerMetaData::DeathSounds)
      .Field("HurtSounds", &PlayerMetaData::HurtSounds);
}

int PlayerMetaData::TimeOfDeathFor(float elapsedSeconds) {
  const double up = std::ceil(static_cast<double>(elapsedSeconds));
  if (!(up > 0)) return 0;  // a clock cannot run backwards; NaN reads as no time at all
  return up >= INT_MAX ? INT_MAX : static_cast<int>(up);
}

int PlayerMetaData::PointsFor(int timeOfDeath, int kills, int legacyCoe) {
  // Worked in 64 bits so a silly coefficient cannot overflow; real runs are far from the limit.
  const long long points =
      static_cast<long long>(legacyCoe) * (static_cast<long long>(timeOfDeath) + kills) / 2;
  return points < 0 ? 0 : engine::SaturatedInt(points);
}

void PlayerMetaData::OnStart() {
  LegacyCoe = 1;
  ResetRunCounters();
  started_ = true;
  if (Health* health = GetBehaviour<Health>()) {
    health->DeathSounds = DeathSounds;
    health->HurtSounds = HurtSounds;
  }
}

void PlayerMetaData::OnDestroyed() {
  if (!isQuitting && started_) AwardRun();
}

void PlayerMetaData::AwardRun() {
  const float elapsed = TimeManager::HasInstance() ? TimeManager::Instance().ElapsedTime() : 0;
  TimeOfDeath = TimeOfDeathFor(elapsed);
  KillsCounted = EnemiesKilled;
  LegacyPoints = PointsFor(TimeOfDeath, KillsCounted, LegacyCoe);
  // Both totals in one change: a kill between two writes would leave them disagreeing.
  engine::SettingsStore& store = engine::Settings();
  // A stored total only grows: near the top of its range it stays at the top.
  store.SetInts(
      {{kLegacyPointsKey, engine::SaturatingAdd(store.GetInt(kLegacyPointsKey, 0), LegacyPoints)},
       {kTotalLegacyPointsKey,
        engine::SaturatingAdd(store.GetInt(kTotalLegacyPointsKey, 0), LegacyPoints)}});
  LogStoredChange(fmt::format("Legacy Points : {} TimeOfDeath : {} LegacyCoe : {}", LegacyPoints,
                              TimeOfDeath, LegacyCoe),
                  fmt::format("Legacy Points kept in memory only (not saved) : {} TimeOfDeath : "
                              "{} LegacyCoe : {}",
                              LegacyPoints, TimeOfDeath, LegacyCoe));
}

namespace {

// Every foe's death counts for the run.
void HearDeath(Death& death) {
  if (death.foe) ++PlayerMetaData::EnemiesKilled;
}
[[maybe_unused]] const bool kHearsDeaths = ListenToDeaths(DeathListener::KillCount, &HearDeath);

}  // namespace

}  // namespace game
