#pragma once
// Dialog_Result: the record of the run that just ended, and the way to the next run.
//
// The hub pops it up 2 s of game time after the hero's death; by then the points are stored
// (the award runs as the hero's object goes), so the first showing fills the lines with this
// run's values: "시간 : T 초", "처치한 적 : K", "포인트 : P" (K the kills the points were counted
// from, so the three agree even when foes died after the hero), and below them one line per weapon
// or item the hero held, with its level and, for weapons, the damage it dealt. It holds the game
// from Popup on (GameHolds.h); Close loads the relay scene, which starts a fresh run, and the hold
// stays until that run's waiting screen takes over.
#include <string>
#include <vector>

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Text;
}

namespace game {

class Weapon;

class Dialog_Result : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<Dialog_Result>& kind);

  std::vector<engine::Ref<engine::SceneObject>> Pages;
  engine::Ref<engine::Text> txtTime;
  engine::Ref<engine::Text> txtEarnPoints;
  engine::Ref<engine::Text> txtKillCount;
  engine::Ref<engine::Text> txtWeapons;  // the held weapons, one per line

  static std::string TimeLine(int timeOfDeath);
  static std::string KillLine(int kills);
  static std::string PointsLine(int points);
  // "<Korean name>  Lv.<level>", then "  피해 <damage>" for a firing weapon, the damage in whole
  // points with thousands separated by commas.
  static std::string WeaponLine(const Weapon& weapon);

  void Popup();
  void SetupUI();
  void GoToPage(int pageIndex);
  void Close();

  int ActivePage() const { return activePage_; }
  bool IsShown() const { return Object().ActiveSelf(); }

  // The first showing in a scene fills the texts, before anything of the dialog is drawn.
  void OnEnabled() override;

 private:
  int activePage_ = 0;
  bool setUp_ = false;
};

}  // namespace game
