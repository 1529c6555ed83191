#pragma once
// TimeManager: the run's clock, stopped while anything holds the game.
//
// ElapsedTime counts the seconds of unpaused play since this main scene started (it drives enemy
// strength and the survival time). IsPaused is GameHolds::IsHeld (GameHolds.h), class-level, so
// it survives scene loads; while paused the engine's time scale is 0, so frame time, physics
// steps and routine waits stand still.
//
// Pause and Unpause are the switch for code outside the screens (tools, tests, the scene's
// PausePopUp control): Pause holds the game under its own name, Unpause releases every hold at
// once and play runs.
#include "engine/scene/Registry.h"
#include "game/core/GameHolds.h"
#include "game/core/Singleton.h"

namespace game {

class TimeManager : public Singleton<TimeManager> {
 public:
  static void Describe(engine::KindBuilder<TimeManager>& kind);

  float ElapsedTime() const { return elapsedTime_; }
  // Jumps the run's clock (tests and tools looking at a late stage of a run).
  void SetElapsedTime(float seconds) { elapsedTime_ = seconds; }
  static bool IsPaused() { return GameHolds::IsHeld(); }

  static void Pause();
  static void Unpause();
  // For a user-interface control: pauses when running, does nothing when already paused.
  void PausePopUp();

  void OnFrame() override;

 private:
  float elapsedTime_ = 0;
};

}  // namespace game
