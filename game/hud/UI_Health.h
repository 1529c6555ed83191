#pragma once
// UI_Health: the hero's health bar. Each frame the fill shows current / maximum hit points;
// at 30 % or less the bar blinks (its first image fades from alpha 1 to 0.6 over 0.4 s, jumps to
// 0.4 and rises to 0.8, again and again, in game time, so it stands still while paused). The
// colour is left as it is once health rises again. The hero's Health hides the bar at 0.
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Singleton.h"

namespace engine {
class Image;
}

namespace game {

class Health;

class UI_Health : public Singleton<UI_Health> {
 public:
  static void Describe(engine::KindBuilder<UI_Health>& kind);

  static constexpr float kLowHealth = 0.3f;  // the blink starts at this fraction and below

  engine::Ref<Health> playerHealth;
  engine::Ref<engine::Image> HpImage;
  engine::Ref<engine::Image> HpbackImage;  // the bar's background; nothing changes it
  float time = 0;                          // the blink clock
  // The bar's own object, shared by every instance: the hero's Health hides it.
  static inline engine::Ref<engine::SceneObject> Hpbar;

  void OnStart() override;
  void OnFrame() override;

 private:
  void Blink();
  // The bar's first image (on its object or below), found once: the bar's widgets do not change.
  engine::Ref<engine::Image> blinkImage_;
};

}  // namespace game
