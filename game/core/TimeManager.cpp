/*
 * Keeps the pause flag and the engine's time scale in step, and adds frame time to the run's clock
 * only while the flag is clear.
 */
#include "game/core/TimeManager.h"

#include "engine/loop/Time.h"

namespace game {

void TimeManager::Describe(engine::KindBuilder<TimeManager>& kind) {
  kind.Method("PausePopUp", &TimeManager::PausePopUp);
}

void TimeManager::Pause() {
  isPaused_ = true;
  engine::Time::SetTimeScale(0);
}

void TimeManager::Unpause() {
  isPaused_ = false;
  // The scale goes to exactly 1, whatever it was before the pause.
  engine::Time::SetTimeScale(1);
}

void TimeManager::PausePopUp() {
  if (!isPaused_) Pause();
}

void TimeManager::OnFrame() {
  if (isPaused_) return;
  elapsedTime_ += engine::Time::DeltaTime();
}

}  // namespace game
