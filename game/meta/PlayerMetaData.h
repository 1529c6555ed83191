#pragma once
// PlayerMetaData: the hero's record keeper, on the hero's object.
//
// The run's class-level counters (kills, the boss threshold, the finished run's time and points)
// are RunCounters (game/core); the next run's PlayerMetaData resets them before its first frame.
//
// When the hero's object goes (the hero died, or the scene is unloaded around it) the run is
// turned into points, LegacyCoe x (seconds rounded up + kills) / 2 (integer halving), added to
// both stored totals and logged (docs/log.md). Leaving through the pause dialog's home button or
// quitting sets isQuitting first, and earns nothing.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/scene/Registry.h"
#include "game/core/RunCounters.h"
#include "game/core/Singleton.h"

namespace game {

inline constexpr const char* kLegacyPointsKey = "Legacy Points";
inline constexpr const char* kTotalLegacyPointsKey = "Total Legacy Points";

// The run counters (RunCounters) read as PlayerMetaData::EnemiesKilled and so on, as ever.
class PlayerMetaData : public Singleton<PlayerMetaData>, public RunCounters {
 public:
  static void Describe(engine::KindBuilder<PlayerMetaData>& kind);

  // The survival time of a run whose clock reads `elapsedSeconds`: the smallest whole number not
  // below it.
  static int TimeOfDeathFor(float elapsedSeconds);
  // The points of a run: coe x (seconds + kills) / 2, the half dropped.
  static int PointsFor(int timeOfDeath, int kills, int legacyCoe);

  int LegacyCoe = 1;  // doubled by the cat whose ability is double points
  std::vector<const engine::AudioClip*> DeathSounds;
  std::vector<const engine::AudioClip*> HurtSounds;
  bool isQuitting = false;

  void OnStart() override;
  void OnApplicationQuit() override { isQuitting = true; }
  void OnDestroyed() override;

 private:
  void AwardRun();
  // Whether this run's counters were reset: a PlayerMetaData gone before its first frame has no
  // run of its own, and must not pay out the previous run's counters a second time.
  bool started_ = false;
};

}  // namespace game
