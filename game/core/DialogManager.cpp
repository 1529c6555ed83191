#include "game/core/DialogManager.h"

#include "engine/core/Log.h"
#include "game/core/GameHolds.h"
#include "game/core/SceneRefs.h"

namespace game {
void DialogManager::Describe(engine::KindBuilder<DialogManager>& kind) {
  // The dialogs' fields and their button methods come with the dialogs (DescribeDialog).
  kind.Field("WaitGame", &DialogManager::WaitGame)
      .Field("PauseButton", &DialogManager::PauseButton)
      .Field("MuteButton", &DialogManager::MuteButton)
      .Field("TopUI", &DialogManager::TopUI)
      .Field("Pages", &DialogManager::Pages)
      .Field("PlayerPos", &DialogManager::PlayerPos)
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
  // The state is read once, before the first switch changes it. A visible waiting screen makes all
  // three objects hide, and a hidden or unset one makes them show, so a second call undoes the
  // first.
  const bool shown = WaitGame && WaitGame->ActiveSelf();
  SetActive(WaitGame, !shown);
  SetActive(MuteButton, !shown);
  SetActive(TopUI, !shown);
}

}  // namespace game
