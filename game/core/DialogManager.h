#pragma once
// DialogManager: the hub of a run's flow and its dialogs.
//
// Every run begins paused behind the waiting screen (WaitGame), with the in-run pause button
// hidden. The start button calls StartGame: "StartGame" in the log, play resumes, the chosen
// cat's ability applies (the stored "CatIndex", 0 when none is stored), the waiting screen goes
// and the first level-up opens the first weapon choice, which pauses again until a weapon is
// taken; the pause button shows.
//
// When the hero's object goes, DoDialog_Result waits 2 s of game time (standing still while a
// dialog pauses the game) before the result. A request that reaches a hub being torn down with
// its scene (a restart) is dropped: no result comes from a scene that is going away.
//
// GoToPage shows one of the hub's own Pages; SetUI swaps the waiting screen, the mute button and
// the top bar out (or back) around a full-screen dialog (the legacy screen and the cat shop call
// it as they open and close). The legacy button opens Dialog_Legacy, the shop button the shop.
//
// When the application loses focus during play (another window, minimised, sent to the
// background), the pause dialog opens as its Toggle would; while a dialog already holds the game
// nothing changes. (The engine silences sound until the return.)
//
// CloseResult is the result dialog's close control: the music stops, then the result closes and
// the next run loads.
//
// PlayerPos is the hero's start position; it receives the hero's last position when the hero's
// object is destroyed.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/loop/Routine.h"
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
  // What the relic reveal and the weapon choice call as they close: play resumes, unless another
  // dialog still holds the game (a relic touched in the frame a level-up came opens both at once,
  // and the first to close must not set the game running behind the other).
  static void ResumeAfterDialog();

 private:
  engine::Routine ResultAfterDelay();
};

}  // namespace game
