#pragma once
// DialogManager: the hub of a run's flow and its dialogs, one in each main scene.
//
// Contract: a run begins held by the waiting screen (GameHolds.h), the pause button hidden;
// StartGame lets it go, applies the stored cat's ability and opens the first weapon choice. Each
// dialog holds the game under its own name and gives back only that hold, so two open at once (a
// relic and a level-up in one frame, a level-up behind the pause screen) keep play stopped until
// both close, in either order. GoToPage: a page other than the first (the help) holds the game.
// SetUI swaps the waiting screen, the mute button and the top bar out (or back) around the
// full-screen dialogs, which call it as they open and close. Losing focus in play opens the pause
// dialog unless something already holds the game. CloseResult stops the music, closes the result
// and loads the next run. PlayerPos receives the hero's last position when its object goes.
//
// Why: the holds a scene before left (result, legacy screen) give way to the waiting screen's
// as this scene loads, so no stale hold reaches the run and play stays stopped in between. The
// result waits 2 s of game time after the hero goes, standing still behind an open dialog, and a
// request reaching a hub torn down with its scene (a restart) is dropped: no result comes from a
// scene that is going away.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Singleton.h"

namespace game {

class Dialog_Legacy;
class Dialog_Pause;
class Dialog_Relic;
class Dialog_Result;
class Dialog_Shop;
class Dialog_TreasureChest;
class Weapon;

class DialogManager : public Singleton<DialogManager> {
 public:
  static void Describe(engine::KindBuilder<DialogManager>& kind);
  // Each dialog the hub opens registers with it as the dialog's own kind registers (from its
  // Describe): its scene-data field here, and the hub's button methods that serve it alone. What
  // the hub asks of a dialog (the DoDialog_ requests, the start, the result's close, the pause
  // on focus loss) is defined with that dialog, so the hub includes none of them.
  template <class D>
  static engine::KindBuilder<DialogManager> DescribeDialog(std::string field,
                                                           engine::Ref<D> DialogManager::*member) {
    engine::KindBuilder<DialogManager> hub(engine::KindOf<DialogManager>());
    hub.Field(std::move(field), member);
    return hub;
  }

  // Game seconds between the hero's death and the result.
  static constexpr float kResultDelay = 2;

  engine::Ref<game::Dialog_TreasureChest> Dialog_TreasureChest;
  engine::Ref<game::Dialog_Legacy> Dialog_Legacy;
  engine::Ref<game::Dialog_Result> Dialog_Result;
  engine::Ref<game::Dialog_Pause> Dialog_Pause;
  engine::Ref<game::Dialog_Relic> Dialog_Relic;
  engine::Ref<game::Dialog_Shop> Dialog_Shop;  // opened by the waiting screen's shop button
  engine::Ref<engine::SceneObject> WaitGame;
  engine::Ref<engine::SceneObject> PauseButton;
  engine::Ref<engine::SceneObject> MuteButton;
  engine::Ref<engine::SceneObject> TopUI;
  std::vector<engine::Ref<engine::SceneObject>> Pages;
  engine::Vec2 PlayerPos;
  int activePage = 0;

  void OnCreated() override;
  void OnStart() override;
  void OnApplicationFocus(bool hasFocus) override;

  // Called by StartGame after the waiting screen goes and before the first weapon choice (a
  // developer's starting weapons are gained there); class-level, none by default.
  static inline std::function<void()> beforeFirstChoice;
  void StartGame();
  void DoDialog_TreasureChest(engine::SceneObject* treasureChestGO,
                              const std::vector<engine::Ref<Weapon>>& weaponList);
  // A picked-up relic's reveal.
  void DoDialog_Relic(engine::SceneObject& relicGO);
  // Asked for by the hero's input when the hero's object goes.
  void DoDialog_Result();
  // The legacy upgrades' button: Dialog_Legacy's Popup.
  void DoDialog_Popup();
  // Older scene data's shop button: the shop dialog's Popup.
  void DoDialog_Shop();
  // Older scene data's pause button: the pause dialog's Toggle.
  void DoDialog_Pause();
  void CloseResult();
  void GoToPage(int pageIndex);
  void SetUI();
  // The pause and mute buttons, hidden while a full-screen dialog of the run shows.
  void ShowRunButtons(bool shown);

 private:
  engine::Routine ResultAfterDelay();
};

}  // namespace game
