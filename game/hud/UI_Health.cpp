#include "game/hud/UI_Health.h"

#include "engine/loop/Time.h"
#include "engine/ui/Image.h"
#include "game/combat/Health.h"
#include "game/enemies/EnemyTarget.h"
#include "game/player/Player.h"

namespace game {

void UI_Health::Describe(engine::KindBuilder<UI_Health>& kind) {
  kind.Field("HpImage", &UI_Health::HpImage).Field("HpbackImage", &UI_Health::HpbackImage);
}

void UI_Health::OnStart() {
  playerHealth = EnemyTarget::HeroHealth();
  // Static, so the instance that started last is the one it refers to.
  Hpbar = &Object();
  blinkImage_ = Object().GetBehaviourInChildren<engine::Image>();
  Object().SetActive(true);
}

void UI_Health::OnFrame() {
  const Health* health = playerHealth.Get();
  // A missing Health or a maximum of 0 gives 0 instead of a bad division; the bar then shows empty
  // and blinks.
  const float a = health && health->maxHp > 0 ? health->currentHp / health->maxHp : 0;
  if (a <= kLowHealth) Blink();
  if (engine::Image* fill = HpImage.Get()) fill->fillAmount = a;
}

void UI_Health::Blink() {
  // Colour components far above full intensity: the image shows its own colours at full
  // brightness, and only the alpha pulses.
  constexpr float kBright = 41;
  if (engine::Image* image = blinkImage_.Get()) {
    const float t = time;
    if (t < 0.4f) {
      image->color = {kBright, kBright, kBright, 1 - t};
    } else {
      image->color = {kBright, kBright, kBright, t};
      // The frame time is still added below, so the next pulse starts one frame in, not at exactly
      // 0.
      if (t > 0.8f) time = 0;
    }
  }
  time += engine::Time::DeltaTime();
}

namespace {

// Once the hero is at zero the bar goes.
void HideHeroBarAtZero() {
  engine::SceneObject* bar = UI_Health::Hpbar.Get();
  if (!bar || !bar->ActiveSelf() || !Player::HasInstance()) return;
  if (const Health* hero = Player::Instance().health.Get(); hero && hero->currentHp == 0)
    bar->SetActive(false);
}
[[maybe_unused]] const bool kHidesTheBar = (Health::hideHeroBarAtZero = &HideHeroBarAtZero, true);

}  // namespace

}  // namespace game
