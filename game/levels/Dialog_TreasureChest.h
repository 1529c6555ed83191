#pragma once
// Dialog_TreasureChest: the weapon choice, the one way the hero gains weapons during a run.
//
// Two pages: page 0, the level-up page, shows the offers of a level-up in rows 0 to 2 side by
// side (LevelPopup); page 1, the chest page, shows the one weapon a treasure chest holds in row
// 3 (Popup). Opening a page holds the game (GameHolds.h: one hold for both pages) and plays one
// of ChestOpenSounds; each row's button calls TakeWeapon with the offer the row shows, which
// gains the weapon (PlayerWeapons::GainWeapon), closes the dialog (giving back its hold: play
// resumes unless another screen still holds the game) and destroys the chest that last opened the
// chest page, if it is still there. The dialog's own object is never hidden, only its pages.
//
// A row shows the weapon's KoreanName, UI_Icon, the current text of its Info widget (what the
// next level will do) and "Lv. <Level + 1>", or "Lv. Max" where that would pass the top (a
// passive item at 11, a firing weapon at 21). Offering "Helix" first dresses it as the chosen
// cat (its icon and its projectiles), whether or not it is taken.
//
// A page opened while another is open replaces it: only the newest offers can be taken. Cards
// that stay on show with new offers flash and ignore presses for their first quarter second
// again (Button::RestartGuard), as when the dialog opened.
// Log lines: "Level : <Level>" for each row filled.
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
