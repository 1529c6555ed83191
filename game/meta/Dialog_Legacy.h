#pragma once
// Dialog_Legacy: the legacy upgrade screen, opened from the waiting screen's legacy button.
//
// Contract: Popup holds the game (GameHolds.h), shows the balance and the refreshed rows, selects
// page 0's first button (keyboard and gamepad act on it) and swaps the waiting screen out. Close
// reloads the main scene through the relay scene; the game stays held until that run's waiting
// screen takes over. UpdateLegacyPoints(spend) takes a positive amount from the stored balance,
// then shows it. ShowBalance sets the label and every row from the stored balance: whatever
// changes the balance while the screen is open (a rewarded advertisement) calls it.
//
// Why Close reloads: a bought level takes hold at scene load, so the next run has it.
#include <vector>

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Text;
}

namespace game {

class Dialog_Legacy : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<Dialog_Legacy>& kind);

  std::vector<engine::Ref<engine::SceneObject>> Pages;
  engine::Ref<engine::Text> LegacyPoints;  // the balance label

  void UpdateLegacyPoints(int spendPoints);
  void ShowBalance();
  void Popup();
  void GoToPage(int pageIndex);
  void Close();

  bool IsShown() const { return Object().ActiveSelf(); }
};

}  // namespace game
