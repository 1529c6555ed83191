/*
 * Opens the relic reveal, applies the relic and holds the game until Close releases that hold.
 * DialogManager's request enters at Popup, which leaves the bonus and the texts to RelicManager.
 */
#include "game/relics/Dialog_Relic.h"

#include "engine/core/Log.h"
#include "game/audio/SoundManager.h"
#include "game/core/DialogManager.h"
#include "game/core/GameHolds.h"
#include "game/core/SceneRefs.h"
#include "game/relics/RelicManager.h"

namespace game {

void Dialog_Relic::Describe(engine::KindBuilder<Dialog_Relic>& kind) {
  kind.Field("Pages", &Dialog_Relic::Pages)
      .Field("RevealSounds", &Dialog_Relic::RevealSounds)
      .Method("GoToPage", &Dialog_Relic::GoToPage)
      .Method("Close", &Dialog_Relic::Close);
  DialogManager::DescribeDialog("Dialog_Relic", &DialogManager::Dialog_Relic);
}

void Dialog_Relic::Popup(engine::SceneObject& relic) {
  GameHolds::Hold(Holder::RelicReveal);
  Object().SetActive(true);
  relicGO = &relic;
  // Must run within this call: the touched relic is already marked for destruction at the end of
  // the frame, and its grade is read here.
  RelicManager::Instance().GetRelic(relic);
  GoToPage(0);
  SoundManager::Play(RevealSounds);
}

void Dialog_Relic::GoToPage(int pageIndex) {
  ShowOnlyPage(Pages, pageIndex);
  activePage = pageIndex;
}

void Dialog_Relic::Close() {
  Object().SetActive(false);
  GameHolds::Release(Holder::RelicReveal);
}

// The hub's requests of this dialog.

void DialogManager::DoDialog_Relic(engine::SceneObject& relicGO) {
  // The hub's member Dialog_Relic hides the class of the same name in here, hence the game::
  // prefix.
  if (game::Dialog_Relic* dialog = Dialog_Relic.Get())
    dialog->Popup(relicGO);
  else
    engine::log::WarningOnce("DialogManager has no Dialog_Relic; the relic is lost");
}

}  // namespace game
