#pragma once
// Dialog_Relic: the reveal of a picked-up relic, holding the game (GameHolds.h) until it is
// closed, when it gives back its own hold only: the relic's name, what it did and its picture
// (filled in by RelicManager::SetRelicUI), with one of its RevealSounds.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

class Dialog_Relic : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<Dialog_Relic>& kind);

  engine::Ref<engine::SceneObject> relicGO;
  std::vector<engine::Ref<engine::SceneObject>> Pages;
  int activePage = 0;
  std::vector<const engine::AudioClip*> RevealSounds;  // one plays as the reveal opens

  void Popup(engine::SceneObject& relic);
  void GoToPage(int pageIndex);
  void Close();
  bool IsShown() const { return Object().ActiveSelf(); }

  void OnStart() override { GoToPage(0); }
};

}  // namespace game
