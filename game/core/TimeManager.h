#pragma once
// TimeManager: the run's clock and the one switch that freezes play.
//
// ElapsedTime counts the seconds of unpaused play since this main scene started (it drives enemy
// strength and the survival time). IsPaused is class-level and survives scene loads. Pausing
// also sets the engine's time scale to 0, so frame time, physics steps and routine waits stand
// still. There is no nesting: any Unpause resumes play.
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

class TimeManager : public Singleton<TimeManager> {
 public:
  static void Describe(engine::KindBuilder<TimeManager>& kind);

  float ElapsedTime() const { return elapsedTime_; }
  // Jumps the run's clock (tests and tools looking at a late stage of a run).
  void SetElapsedTime(float seconds) { elapsedTime_ = seconds; }
  static bool IsPaused() { return isPaused_; }

  static void Pause();
  static void Unpause();
  // For a user-interface control: pauses when running, does nothing when already paused.
  void PausePopUp();

  void OnFrame() override;

 private:
  float elapsedTime_ = 0;
  static inline bool isPaused_ = false;
};

}  // namespace game
