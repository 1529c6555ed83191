/*
 * Shows and spends the stored legacy point balance on the upgrade screen. No copy of the balance
 * is kept here: each update reads it from the settings again, so the label follows the store.
 * Opening takes the hold and refreshes the label and rows before the dialog becomes visible, and
 * closing requests the relay scene before hiding it. The hub's request at the end is the way in
 * from DialogManager.
 */
#include "game/meta/Dialog_Legacy.h"

#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQuery.h"
#include "game/core/DialogManager.h"
#include "game/core/DummySceneReloader.h"
#include "game/core/GameHolds.h"
#include "game/core/SceneRefs.h"
#include "game/meta/LegacyManager.h"
#include "game/meta/PlayerMetaData.h"

namespace game {

void Dialog_Legacy::Describe(engine::KindBuilder<Dialog_Legacy>& kind) {
  kind.Field("Pages", &Dialog_Legacy::Pages)
      .Field("LegacyPoints", &Dialog_Legacy::LegacyPoints)
      .Method("Popup", &Dialog_Legacy::Popup)
      .Method("GoToPage", &Dialog_Legacy::GoToPage)
      .Method("Close", &Dialog_Legacy::Close)
      .Method("UpdateLegacyPoints", &Dialog_Legacy::UpdateLegacyPoints);
  DialogManager::DescribeDialog("Dialog_Legacy", &DialogManager::Dialog_Legacy)
      .Method("DoDialog_Popup", &DialogManager::DoDialog_Popup);
}

void Dialog_Legacy::UpdateLegacyPoints(int spendPoints) {
  engine::SettingsStore& store = engine::Settings();
  int points = store.GetInt(kLegacyPointsKey, 0);
  // Zero or a negative amount only redraws the label, so this cannot be used to add points.
  if (spendPoints > 0) {
    // Worked out in 64 bits so the subtraction cannot overflow, then held at INT_MIN. A spend
    // above the balance is not refused: 30 less 50 stores -20, so the caller checks the price
    // first.
    const long long left = static_cast<long long>(points) - spendPoints;
    points = left < INT_MIN ? INT_MIN : static_cast<int>(left);
    store.SetInt(kLegacyPointsKey, points);
  }
  SetText(LegacyPoints, std::to_string(points));
}

void Dialog_Legacy::ShowBalance() {
  UpdateLegacyPoints(0);
  // Each row refreshed here calls back into UpdateLegacyPoints with 0, which must stay a pure
  // redraw.
  if (LegacyManager* manager = Object().GetScene()->FindFirst<LegacyManager>())
    manager->RefreshUI();
}

void Dialog_Legacy::Popup() {
  GameHolds::Hold(Holder::Legacy);
  ShowBalance();
  GoToPage(0);
  DialogManager::Instance().SetUI();
  Object().SetActive(true);
}

void Dialog_Legacy::GoToPage(int pageIndex) {
  ShowOnlyPage(Pages, pageIndex);
  engine::UiSelection::SelectFirstIn(Object());
}

void Dialog_Legacy::Close() {
  engine::SceneManager::LoadScene(kRelayScene);
  DialogManager::Instance().SetUI();
  Object().SetActive(false);
}

// The hub's requests of this dialog.

void DialogManager::DoDialog_Popup() {
  // The game:: prefix is needed because inside DialogManager the bare name means its member of the
  // same name.
  if (game::Dialog_Legacy* legacy = Dialog_Legacy.Get())
    legacy->Popup();
  else
    engine::log::WarningOnce("DialogManager has no Dialog_Legacy; the legacy upgrades do not open");
}

}  // namespace game
