#pragma once
// RunCounters: what a run has counted so far, class-level and shared by the whole run: the kills,
// the kill count at which the next boss comes, and the finished run's time and points. They
// outlive scene loads and keep the last run's values until the next run resets them before its
// first frame (PlayerMetaData, the hero's record keeper, which turns them into points). Kept here,
// at the bottom, so that what counts or reads them (the spawner's boss threshold) need not know
// the record keeper.
namespace game {

struct RunCounters {
  // A boss comes each time this many more foes have died.
  static constexpr int kKillsPerBoss = 500;
  // The values a run starts from (and the process starts with).
  static constexpr int kStartBossSpawnCount = kKillsPerBoss;

  static inline int TimeOfDeath = 0;    // whole seconds survived, set when the run ends
  static inline int EnemiesKilled = 0;  // foes of every kind killed in this run
  static inline int BossSpawnCount = kStartBossSpawnCount;  // kills at which the next boss comes
  static inline int LegacyPoints = 0;                       // points earned by this run
  // The kills the points were counted from, set with them: projectiles still in flight when the
  // hero falls go on killing, and those later kills earn nothing.
  static inline int KillsCounted = 0;

  static void ResetRunCounters() {
    TimeOfDeath = 0;
    EnemiesKilled = 0;
    BossSpawnCount = kStartBossSpawnCount;
    LegacyPoints = 0;
    KillsCounted = 0;
  }
};

}  // namespace game
