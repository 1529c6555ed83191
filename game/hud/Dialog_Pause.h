#pragma once
// Dialog_Pause: freezes the game and lists the run's bonuses, as they stand when it opens:
// "체력 : 2500", "공격력 : +105%", "치명타 확률 : +5%", "치명타 피해량 : +100%",
// "투사체 속도 : +100%", "경험치 : +105%", "획득 반경 : +100%" (each value cut to a whole number
// toward zero). The dialog holds the game under its own name while shown (GameHolds.h). Toggle
// shows it and takes its hold, or, when shown, gives its hold back and hides it; Close gives its
// hold back and brings the pause and mute buttons back. Neither sets the game running behind
// another screen that holds it (a weapon choice that opened behind the pause screen: gems and the
// level check go on while paused). Home leaves the run for a fresh one without points (the hold
// stays until the next run's waiting screen takes over).
#include <string>

#include "engine/scene/Registry.h"

namespace engine {
class Text;
}

namespace game {

class Dialog_Pause : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<Dialog_Pause>& kind);

  engine::Ref<engine::Text> txtHealth;
  engine::Ref<engine::Text> txtDamage;
  engine::Ref<engine::Text> txtCriticalChance;
  engine::Ref<engine::Text> txtCriticalDamage;
  engine::Ref<engine::Text> txtProjectileSpeed;
  engine::Ref<engine::Text> txtGemRadius;
  engine::Ref<engine::Text> txtExp;

  // A bonus as the dialog shows it: cut toward zero. A value that float arithmetic left a hair
  // below a whole number (0.35 x 100 + 100 is 134.99999) counts as that whole number.
  static int Shown(double value);

  void Toggle();
  void Close();
  void Home();
  void SetupUI();

  bool IsShown() const;

  void OnEnabled() override;
};

}  // namespace game
