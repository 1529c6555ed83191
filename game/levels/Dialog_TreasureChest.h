#pragma once
// Dialog_TreasureChest: the weapon choice, the one way the hero gains weapons during a run.
//
// Contract: page 0 shows a level-up's three offers (LevelPopup), page 1 the one weapon a chest
// holds (Popup). Opening either holds the game (one hold for both pages, GameHolds.h); TakeWeapon
// gains the offer, closes the dialog (play resumes unless another screen holds the game) and
// destroys the chest that last opened the chest page, if it is still there. A page opened over
// another replaces it: only the newest offers can be taken. The dialog's own object is never
// hidden, only its pages. Offering "Helix" dresses it as the chosen cat, taken or not.
//
// Why: cards that stay on show with new offers ignore presses for their first quarter second
// again (Button::RestartGuard), as on opening, so a press meant for the old offer cannot take
// the new one.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Weapon;

class Dialog_TreasureChest : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<Dialog_TreasureChest>& kind);

  static constexpr int kLevelUpPage = 0, kChestPage = 1;
  static constexpr size_t kChestRow = 3;

  engine::Ref<engine::SceneObject> treasureChestGO;
  std::vector<engine::Ref<Weapon>> weaponChestList;  // every weapon a chest showed; unread
  std::vector<engine::Ref<Weapon>> wList;            // the offers shown now
  std::vector<engine::Ref<engine::SceneObject>> Pages;
  std::vector<engine::Ref<engine::Text>> WeaponName;
  std::vector<engine::Ref<engine::Image>> WeaponIcon;
  std::vector<engine::Ref<engine::Text>> WeaponInfo;
  std::vector<engine::Ref<engine::Text>> WeaponLevel;
  std::vector<const engine::AudioClip*> ChestOpenSounds;
  int activePage = 0;

  // "Lv. <Level + 1>" or "Lv. Max".
  static std::string LevelLabel(const Weapon& weapon);

  void LevelPopup(const std::vector<engine::Ref<Weapon>>& weaponList);
  void Popup(engine::SceneObject* chest, const std::vector<engine::Ref<Weapon>>& weaponList);
  void TakeWeapon(int index);
  void GoToPage(int pageIndex);
  void Close();

  // Whether a page of the dialog is showing.
  bool IsOpen() const;

 private:
  void ShowPage(int pageIndex);
  void FillRow(size_t row, Weapon& weapon);
};

}  // namespace game
