#include "game/relics/Dialog_Relic.h"

#include "game/audio/SoundManager.h"
#include "game/core/GameHolds.h"
#include "game/core/SceneRefs.h"
#include "game/relics/RelicManager.h"

namespace game {

void Dialog_Relic::Describe(engine::KindBuilder<Dialog_Relic>& kind) {
  kind.Field("Pages", &Dialog_Relic::Pages)
      .Field("RevealSounds", &Dialog_Relic::RevealSounds)
      .Method("GoToPage", &Dialog_Relic::GoToPage)
      .Method("Close", &Dialog_Relic::Close);
}

void Dialog_Relic::Popup(engine::SceneObject& relic) {
  GameHolds::Hold(Holder::RelicReveal);
  Object().SetActive(true);
  relicGO = &relic;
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

}  // namespace game
