#include "app/BotMenus.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/DialogManager.h"
#include "game/core/TimeManager.h"
#include "game/levels/Dialog_TreasureChest.h"

namespace app {

void BotMenus::AfterFrame(engine::Scene& scene) {
  // The waiting screen pauses the game before its first frame; a start button seen before that
  // belongs to a scene that has not run yet.
  if (game::TimeManager::IsPaused())
    if (engine::SceneObject* start = scene.Find(kStartButton))
      if (engine::Button* button = start->GetBehaviour<engine::Button>()) button->Click();
  if (!game::DialogManager::HasInstance()) return;
  game::Dialog_TreasureChest* choice = game::DialogManager::Instance().Dialog_TreasureChest.Get();
  if (choice && choice->IsOpen()) choice->Close();
}

}  // namespace app
