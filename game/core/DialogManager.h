#pragma once
// DialogManager: the hub of a run's flow and its dialogs.
//
// Every run begins paused behind the waiting screen (WaitGame), with the in-run pause button
// hidden: before its first frame the hub holds the game for the waiting screen (GameHolds.h). The
// holds a scene before left (the result, the legacy screen) pass to the waiting screen as the
// scene loads, so no stale hold reaches the run and the game stays paused in between. The start
// button calls StartGame: "StartGame" in the log, the waiting screen's hold goes, the chosen cat's
// ability applies (the stored "CatIndex", 0 when none is stored), the waiting screen goes and the
// first level-up opens the first weapon choice, which holds the game until a weapon is taken; the
// pause button shows.
//
// Each dialog holds the game under its own name while open and releases only its own hold, so
// two open at once (a relic touched in the frame a level-up comes, a level-up behind the pause
// screen) keep the game paused until both are closed, in either order.
//
// When the hero's object goes, DoDialog_Result waits 2 s of game time (standing still while a
// dialog pauses the game) before the result. A request that reaches a hub being torn down with
// its scene (a restart) is dropped: no result comes from a scene that is going away.
//
// GoToPage shows one of the hub's own Pages (a page other than the first, the help, holds the
// game too); SetUI swaps the waiting screen, the mute button and
// the top bar out (or back) around a full-screen dialog (the legacy screen and the cat shop call
// it as they open and close). The legacy button opens Dialog_Legacy, the shop button the shop.
//
// When the application loses focus during play (another window, minimised, sent to the
// background), the pause dialog opens as its Toggle would; while anything already holds the game
// nothing changes. (The engine silences sound until the return.)
//
// CloseResult is the result dialog's close control: the music stops, then the result closes and
// the next run loads.
//
// PlayerPos is the hero's start position; it receives the hero's last position when the hero's
// object is destroyed.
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
