/*
 * Shows what the finished run achieved and leads on to the next one. The hub starts a delayed
 * routine, which calls Popup; activating the object fills the texts once from the PlayerMetaData
 * values and the scene's weapon records. Those values must therefore be final before the first
 * showing. Leaving goes through the hub's CloseResult, which stops the music and then closes the
 * dialog.
 */
#include "game/meta/Dialog_Result.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/core/DialogManager.h"
#include "game/core/DummySceneReloader.h"
#include "game/core/GameHolds.h"
#include "game/core/SceneRefs.h"
#include "game/meta/PlayerMetaData.h"
#include "game/weapons/Weapon.h"

namespace game {
namespace {

std::string GroupedThousands(double value) {
  // A non-finite or negative value counts as 0, so the conversion to an integer never sees NaN or
  // infinity.
  const long long whole = std::isfinite(value) ? std::llround(std::max(0.0, value)) : 0;
  std::string digits = std::to_string(whole);
  // Commas go in from the right, so the positions still to come do not shift. 1234567.6 rounds to
  // "1234568"; i = 4 gives "1234,568" and i = 1 gives "1,234,568". Stopping at 0 keeps "123" free
  // of a leading comma.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
    digits.insert(static_cast<size_t>(i), 1, ',');
  return digits;
}

}  // namespace

void Dialog_Result::Describe(engine::KindBuilder<Dialog_Result>& kind) {
  kind.Field("Pages", &Dialog_Result::Pages)
      .Field("txtTime", &Dialog_Result::txtTime)
      .Field("txtEarnPoints", &Dialog_Result::txtEarnPoints)
      .Field("txtKillCount", &Dialog_Result::txtKillCount)
      .Field("txtWeapons", &Dialog_Result::txtWeapons)
      .Method("GoToPage", &Dialog_Result::GoToPage)
      .Method("Close", &Dialog_Result::Close);
  DialogManager::DescribeDialog("Dialog_Result", &DialogManager::Dialog_Result)
      .Method("CloseResult", &DialogManager::CloseResult);
}

std::string Dialog_Result::TimeLine(int timeOfDeath) {
  return fmt::format("시간 : {}", timeOfDeath) + " 초";
}

std::string Dialog_Result::KillLine(int kills) { return fmt::format("처치한 적 : {}", kills); }

std::string Dialog_Result::PointsLine(int points) { return fmt::format("포인트 : {}", points); }

std::string Dialog_Result::WeaponLine(const Weapon& weapon) {
  std::string line = fmt::format("{}  Lv.{}", weapon.KoreanName, weapon.Level);
  // A record that does not fire ends after its level, so it shows no damage figure of 0.
  if (weapon.IsFiring()) line += "  피해 " + GroupedThousands(weapon.damageDealt);
  return line;
}

void Dialog_Result::Popup() {
  GameHolds::Hold(Holder::Result);
  // Hidden for as long as the result is open; Close shows them again.
  DialogManager::Instance().ShowRunButtons(false);
  Object().SetActive(true);
}

void Dialog_Result::OnEnabled() {
  // Later activations in the same scene keep the first texts, even if the PlayerMetaData values
  // have changed since.
  if (setUp_) return;
  setUp_ = true;
  SetupUI();
}

void Dialog_Result::SetupUI() {
  SetText(txtTime, TimeLine(PlayerMetaData::TimeOfDeath));
  SetText(txtKillCount, KillLine(PlayerMetaData::KillsCounted));
  SetText(txtEarnPoints, PointsLine(PlayerMetaData::LegacyPoints));
  // The hero's inventory went with the hero; the weapon records stay, and a level above 0 is
  // what the hero held. Firing weapons come first, as the scene lists them.
  std::string lines;
  for (const Weapon* w : Object().GetScene()->FindAll<Weapon>())
    if (w->Level > 0) {
      // The break goes before every line but the first, so the text has no blank line at either
      // end; with nothing held it is empty.
      if (!lines.empty()) lines += '\n';
      lines += WeaponLine(*w);
    }
  SetText(txtWeapons, std::move(lines));
}

void Dialog_Result::GoToPage(int pageIndex) {
  ShowOnlyPage(Pages, pageIndex);
  activePage_ = pageIndex;
}

void Dialog_Result::Close() {
  engine::SceneManager::LoadScene(kRelayScene);
  DialogManager::Instance().ShowRunButtons(true);
  Object().SetActive(false);
}

// The hub's requests of this dialog.

void DialogManager::DoDialog_Result() {
  // Disabled: the scene is being torn down around the hero (a restart), so there is no run to
  // show a result for, and a routine could not run here anyway.
  if (!IsActiveAndEnabled()) return;
  // The hub runs the wait, so the dialog can stay inactive until its Popup.
  StartRoutine(ResultAfterDelay());
}

engine::Routine DialogManager::ResultAfterDelay() {
  // The dialog is looked up only after the wait, so a reference that is empty by then gives the
  // warning instead of a call.
  co_await engine::WaitSeconds{kResultDelay};
  engine::log::Info("result dialog requested");
  if (game::Dialog_Result* result = Dialog_Result.Get())
    result->Popup();
  else
    engine::log::WarningOnce("DialogManager has no Dialog_Result; the run ends without a result");
}

void DialogManager::CloseResult() {
  // The instance is checked before it is asked for, so a scene without a music manager can still
  // close the result.
  if (MusicManager::HasInstance())
    if (engine::AudioSource* music = MusicManager::Instance().Source()) music->Stop();
  if (game::Dialog_Result* result = Dialog_Result.Get()) result->Close();
}

}  // namespace game
