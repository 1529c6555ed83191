/*
 * Adds up unpaused frame time and leaves pausing to the shared holds.
 */
#include "game/core/TimeManager.h"

#include "engine/loop/Time.h"

namespace game {

void TimeManager::Describe(engine::KindBuilder<TimeManager>& kind) {
  kind.Method("PausePopUp", &TimeManager::PausePopUp);
}

void TimeManager::Pause() { GameHolds::Hold(Holder::Direct); }

void TimeManager::Unpause() { GameHolds::ReleaseAll(); }

void TimeManager::PausePopUp() {
  // With any hold already in place, no Direct hold is added to it.
  if (!IsPaused()) Pause();
}

void TimeManager::OnFrame() {
  if (IsPaused()) return;
  elapsedTime_ += engine::Time::DeltaTime();
}

}  // namespace game
