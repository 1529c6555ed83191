/*
 * Fills the pause screen from the hero's health and the run's modifiers, and opens, closes or
 * leaves it. Toggle pairs each change of the object's active state with taking or giving back the
 * Pause hold, and enabling the object runs SetupUI, so the figures are read once per opening and
 * do not follow later changes. The two DialogManager methods at the end both go through Toggle.
 */
#include "game/hud/Dialog_Pause.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/ui/Text.h"
#include "game/combat/Health.h"
#include "game/core/DialogManager.h"
#include "game/core/DummySceneReloader.h"
#include "game/core/GameHolds.h"
#include "game/core/RunModifiers.h"
#include "game/core/SceneRefs.h"
#include "game/core/TimeManager.h"
#include "game/meta/LegacyManager.h"
#include "game/meta/PlayerMetaData.h"
#include "game/player/Player.h"

namespace game {
void Dialog_Pause::Describe(engine::KindBuilder<Dialog_Pause>& kind) {
  kind.Field("txtHealth", &Dialog_Pause::txtHealth)
      .Field("txtDamage", &Dialog_Pause::txtDamage)
      .Field("txtCriticalChance", &Dialog_Pause::txtCriticalChance)
      .Field("txtCriticalDamage", &Dialog_Pause::txtCriticalDamage)
      .Field("txtProjectileSpeed", &Dialog_Pause::txtProjectileSpeed)
      .Field("txtGemRadius", &Dialog_Pause::txtGemRadius)
      .Field("txtExp", &Dialog_Pause::txtExp)
      .Method("Toggle", &Dialog_Pause::Toggle)
      .Method("Close", &Dialog_Pause::Close)
      .Method("Home", &Dialog_Pause::Home);
  DialogManager::DescribeDialog("Dialog_Pause", &DialogManager::Dialog_Pause)
      .Method("DoDialog_Pause", &DialogManager::DoDialog_Pause);
}

// The slack pushes the value away from zero before the cut, so 134.99999 becomes 135.00099 and
// shows 135, while 134.5 still shows 134. NaN and infinities give 0 up front, since NaN would pass
// both limit checks and reach the cast; the limits are there because casting an out-of-range
// double to int is undefined.
int Dialog_Pause::Shown(double value) {
  constexpr double kFloatSlack = 1e-3;
  if (!std::isfinite(value)) return 0;
  const double cut = std::trunc(value + std::copysign(kFloatSlack, value));
  return cut >= INT_MAX ? INT_MAX : cut <= INT_MIN ? INT_MIN : static_cast<int>(cut);
}

bool Dialog_Pause::IsShown() const { return Object().ActiveSelf(); }

void Dialog_Pause::OnEnabled() {
  SetupUI();
  DialogManager::Instance().ShowRunButtons(false);
}

void Dialog_Pause::SetupUI() {
  // Stays 0 when there is no hero or the hero has no Health, so the line still gets a number.
  float maxHp = 0;
  if (Player::HasInstance())
    if (const Health* health = Player::Instance().health.Get()) maxHp = health->maxHp;
  // A plain number, as a person reads it: 2750, not 2750.0002 after a few percent steps.
  SetText(txtHealth, fmt::format("체력 : {0}", fmt::format("{:.7g}", maxHp)));
  // Units differ by field: BonusDamage is a fraction (0.05 x 100 + 100 shows 105), whereas the
  // critical bonuses are already in percent and must not be scaled by 100.
  const RunModifiers& run = RunModifiers::Current();
  SetText(txtDamage, fmt::format("공격력 : +{0}%", Shown(run.BonusDamage * 100.0 + 100)));
  SetText(txtCriticalChance, fmt::format("치명타 확률 : +{0}%", Shown(run.BonusCriticalChance)));
  SetText(txtCriticalDamage,
          fmt::format("치명타 피해량 : +{0}%", Shown(run.BonusCriticalDamage + 100.0)));
  SetText(txtProjectileSpeed,
          fmt::format("투사체 속도 : +{0}%", Shown(run.BonusProjectileSpeed * 100.0)));
  SetText(txtExp, fmt::format("경험치 : +{0}%", Shown(run.BonusExp * 100.0 + 100)));
  SetText(txtGemRadius, fmt::format("획득 반경 : +{0}%", Shown(run.BonusGemRadius * 100.0 + 100)));
}

void Dialog_Pause::Toggle() {
  if (IsShown()) {
    GameHolds::Release(Holder::Pause);
    Object().SetActive(false);
  } else {
    GameHolds::Hold(Holder::Pause);
    Object().SetActive(true);
  }
}

void Dialog_Pause::Close() {
  GameHolds::Release(Holder::Pause);
  DialogManager::Instance().ShowRunButtons(true);
  Object().SetActive(false);
}

void Dialog_Pause::Home() {
  // Abandoning a run earns nothing; the hero may already be gone (the result's delay).
  if (PlayerMetaData::HasInstance()) PlayerMetaData::Instance().isQuitting = true;
  engine::SceneManager::LoadScene(kRelayScene);
  DialogManager::Instance().ShowRunButtons(true);
  Object().SetActive(false);
}

// The hub's requests of this dialog.

void DialogManager::OnApplicationFocus(bool hasFocus) {
  // Toggle would close a screen that is already open, so losing focus during a pause must stop
  // here.
  if (hasFocus || TimeManager::IsPaused()) return;
  if (game::Dialog_Pause* pause = Dialog_Pause.Get()) pause->Toggle();
}

void DialogManager::DoDialog_Pause() {
  if (game::Dialog_Pause* pause = Dialog_Pause.Get()) pause->Toggle();
}

}  // namespace game
