#pragma once
// PlayerMetaData: the hero's record keeper. Its class-level run counters are shared by the
// whole run (kills, the boss threshold, the finished run's time and points); they outlive scene
// loads and keep the last run's values until the next run starts.
namespace game {

class PlayerMetaData {
 public:
  // A boss comes each time this many more foes have died.
  static constexpr int kKillsPerBoss = 500;
  // The values a run starts from (and the process starts with).
  static constexpr int kStartBossSpawnCount = kKillsPerBoss;

  static inline int TimeOfDeath = 0;    // whole seconds survived, set when the run ends
  static inline int EnemiesKilled = 0;  // foes of every kind killed in this run
  static inline int BossSpawnCount = kStartBossSpawnCount;  // kills at which the next boss comes
  static inline int LegacyPoints = 0;                       // points earned by this run

  static void ResetRunCounters() {
    TimeOfDeath = 0;
    EnemiesKilled = 0;
    BossSpawnCount = kStartBossSpawnCount;
    LegacyPoints = 0;
  }
};

}  // namespace game
