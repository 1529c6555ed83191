#pragma once
// UI_EnemyKillCount: the kill counter against the kill count at which the next boss comes
// ("12 / 500") and the run clock ("07:05"). The clock keeps its own count of game time, so it
// stands still while paused; it never reads 00:60 (the frame that reaches 60 s starts the next
// minute, the fraction above 60 dropped), and past 99 minutes the minutes take three digits.
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace engine {
class Text;
}

namespace game {

class UI_EnemyKillCount : public Singleton<UI_EnemyKillCount> {
 public:
  static void Describe(engine::KindBuilder<UI_EnemyKillCount>& kind);

  engine::Ref<engine::Text> EnemyKillCount;
  engine::Ref<engine::Text> TimerText;
  float second = 0;  // seconds into the current minute
  int minute = 0;    // whole minutes

  // One step of the clock by this frame's time.
  void Timer();
  void OnFrame() override;
};

}  // namespace game
