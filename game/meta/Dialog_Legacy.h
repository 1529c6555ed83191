#pragma once
// Dialog_Legacy: the legacy upgrade screen, opened from the waiting screen's legacy button.
//
// Popup holds the game (GameHolds.h), shows the stored balance in the LegacyPoints label, refreshes
// every upgrade row of the LegacyManager, shows page 0 with its first button selected (keyboard and
// gamepad act on it), swaps the waiting screen out and shows the dialog. Close reloads the main
// scene through the relay scene, so the levels just bought take hold for the next run (the
// game stays held until that run's waiting screen takes over).
//
// UpdateLegacyPoints(spend): a positive amount is taken from the stored balance first; the label
// then shows the balance.
//
// ShowBalance: the label and every row follow the stored balance (a row can be pressed when the
// balance pays its next level); Popup does it, and so does whatever changes the balance while
// the screen is open (a rewarded advertisement's points).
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
