#include "game/core/DialogManager.h"

#include "engine/core/Log.h"
#include "game/audio/MusicManager.h"
#include "game/core/GameHolds.h"
#include "game/core/SceneRefs.h"
#include "game/core/TimeManager.h"
#include "game/hud/Dialog_Pause.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/levels/LevelManager.h"
#include "game/meta/Dialog_Legacy.h"
#include "game/meta/Dialog_Result.h"
#include "game/meta/Dialog_Shop.h"
#include "game/meta/ShopManager.h"
#include "game/relics/Dialog_Relic.h"

namespace game {
void DialogManager::Describe(engine::KindBuilder<DialogManager>& kind) {
  kind.Field("Dialog_TreasureChest", &DialogManager::Dialog_TreasureChest)
      .Field("Dialog_Legacy", &DialogManager::Dialog_Legacy)
      .Field("Dialog_Result", &DialogManager::Dialog_Result)
      .Field("Dialog_Pause", &DialogManager::Dialog_Pause)
      .Field("Dialog_Relic", &DialogManager::Dialog_Relic)
      .Field("Dialog_Shop", &DialogManager::Dialog_Shop)
      .Field("WaitGame", &DialogManager::WaitGame)
      .Field("PauseButton", &DialogManager::PauseButton)
      .Field("MuteButton", &DialogManager::MuteButton)
      .Field("TopUI", &DialogManager::TopUI)
      .Field("Pages", &DialogManager::Pages)
      .Field("PlayerPos", &DialogManager::PlayerPos)
      .Method("StartGame", &DialogManager::StartGame)
      .Method("DoDialog_Popup", &DialogManager::DoDialog_Popup)
      .Method("DoDialog_Shop", &DialogManager::DoDialog_Shop)
      .Method("DoDialog_Pause", &DialogManager::DoDialog_Pause)
      .Method("CloseResult", &DialogManager::CloseResult)
      .Method("GoToPage", &DialogManager::GoToPage)
      .Method("SetUI", &DialogManager::SetUI);
}

void DialogManager::OnCreated() {
  // The scene before may have left the game held (its result, the legacy screen, the pause
  // screen's home button): those screens went with it, and the waiting screen on show from the
  // load on takes their place. Play that was running goes on until this hub's first frame.
  if (!GameHolds::IsHeld()) return;
  GameHolds::ReleaseAll();
  GameHolds::Hold(Holder::WaitingScreen);
}

void DialogManager::OnStart() {
  GameHolds::Hold(Holder::WaitingScreen);
  SetActive(WaitGame, true);
  SetActive(PauseButton, false);
}

void DialogManager::OnApplicationFocus(bool hasFocus) {
  if (hasFocus || TimeManager::IsPaused()) return;
  if (game::Dialog_Pause* pause = Dialog_Pause.Get()) pause->Toggle();
}

void DialogManager::StartGame() {
  engine::log::Info("StartGame");
  GameHolds::Release(Holder::WaitingScreen);
  ShopManager& shop = ShopManager::Instance();
  shop.catIndex = ShopManager::StoredCatIndex();
  shop.CharacterAbility(shop.catIndex);
  SetActive(WaitGame, false);
  if (beforeFirstChoice) beforeFirstChoice();
  LevelManager::Instance().LevelUp();
  if (engine::SceneObject* pause = PauseButton.Get(); pause && !pause->ActiveSelf())
    pause->SetActive(true);
}

void DialogManager::DoDialog_TreasureChest(engine::SceneObject* treasureChestGO,
                                           const std::vector<engine::Ref<Weapon>>& weaponList) {
  if (game::Dialog_TreasureChest* dialog = Dialog_TreasureChest.Get())
    dialog->Popup(treasureChestGO, weaponList);
  else
    engine::log::WarningOnce(
        "DialogManager has no Dialog_TreasureChest; the chest's offer is lost");
}

void DialogManager::DoDialog_Relic(engine::SceneObject& relicGO) {
  if (game::Dialog_Relic* dialog = Dialog_Relic.Get())
    dialog->Popup(relicGO);
  else
    engine::log::WarningOnce("DialogManager has no Dialog_Relic; the relic is lost");
}

void DialogManager::DoDialog_Result() {
  // Disabled: the scene is being torn down around the hero (a restart), so there is no run to
  // show a result for, and a routine could not run here anyway.
  if (!IsActiveAndEnabled()) return;
  StartRoutine(ResultAfterDelay());
}

engine::Routine DialogManager::ResultAfterDelay() {
  co_await engine::WaitSeconds{kResultDelay};
  engine::log::Info("result dialog requested");
  if (game::Dialog_Result* result = Dialog_Result.Get())
    result->Popup();
  else
    engine::log::WarningOnce("DialogManager has no Dialog_Result; the run ends without a result");
}

void DialogManager::CloseResult() {
  if (MusicManager::HasInstance())
    if (engine::AudioSource* music = MusicManager::Instance().Source()) music->Stop();
  if (game::Dialog_Result* result = Dialog_Result.Get()) result->Close();
}

void DialogManager::DoDialog_Popup() {
  if (game::Dialog_Legacy* legacy = Dialog_Legacy.Get())
    legacy->Popup();
  else
    engine::log::WarningOnce("DialogManager has no Dialog_Legacy; the legacy upgrades do not open");
}

void DialogManager::DoDialog_Shop() {
  if (game::Dialog_Shop* shop = Dialog_Shop.Get())
    shop->Popup();
  else
    engine::log::WarningOnce("DialogManager has no Dialog_Shop; the shop does not open");
}

void DialogManager::DoDialog_Pause() {
  if (game::Dialog_Pause* pause = Dialog_Pause.Get()) pause->Toggle();
}

void DialogManager::GoToPage(int pageIndex) {
  if (Pages.empty()) return;
  ShowOnlyPage(Pages, pageIndex);
  activePage = pageIndex;
  // The first page is the waiting screen's own; another (the help) holds the game as well.
  pageIndex == 0 ? GameHolds::Release(Holder::HelpPage) : GameHolds::Hold(Holder::HelpPage);
}

void DialogManager::ShowRunButtons(bool shown) {
  SetActive(PauseButton, shown);
  SetActive(MuteButton, shown);
}

void DialogManager::SetUI() {
  const bool shown = WaitGame && WaitGame->ActiveSelf();
  SetActive(WaitGame, !shown);
  SetActive(MuteButton, !shown);
  SetActive(TopUI, !shown);
}

}  // namespace game
