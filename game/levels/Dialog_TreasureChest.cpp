/*
 * Shows the weapon offers and hands the chosen one to the hero. LevelManager::LevelUp reaches it
 * through LevelPopup, a chest through the hub's DoDialog_TreasureChest and then Popup. Both take
 * the game hold, keep the offers in wList, show their page and fill its widget rows. TakeWeapon
 * looks the tapped index up in wList, so that list has to match the cards on show, and it ends in
 * Close, which gives the hold back. The hub's StartGame sits here too, because a run begins with a
 * free level-up that opens this dialog.
 */
#include "game/levels/Dialog_TreasureChest.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/core/DialogManager.h"
#include "game/core/GameHolds.h"
#include "game/core/SceneRefs.h"
#include "game/levels/LevelManager.h"
#include "game/meta/ShopManager.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/Weapon.h"

namespace game {
namespace {

// The level a label calls the top: one past the last level each kind gains by its table.
constexpr int kPassiveTopLabel = 11, kFiringTopLabel = 21;

// Gives null for a row past the end of the list as well as for an empty reference, so callers need
// a single check. A negative page index cast to size_t becomes huge and also ends up as null.
template <class T>
T* Row(const std::vector<engine::Ref<T>>& list, size_t row) {
  return row < list.size() ? list[row].Get() : nullptr;
}

}  // namespace

void Dialog_TreasureChest::Describe(engine::KindBuilder<Dialog_TreasureChest>& kind) {
  kind.Field("Pages", &Dialog_TreasureChest::Pages)
      .Field("WeaponName", &Dialog_TreasureChest::WeaponName)
      .Field("WeaponIcon", &Dialog_TreasureChest::WeaponIcon)
      .Field("WeaponInfo", &Dialog_TreasureChest::WeaponInfo)
      .Field("WeaponLevel", &Dialog_TreasureChest::WeaponLevel)
      .Field("ChestOpenSounds", &Dialog_TreasureChest::ChestOpenSounds)
      .Method("TakeWeapon", &Dialog_TreasureChest::TakeWeapon)
      .Method("GoToPage", &Dialog_TreasureChest::GoToPage)
      .Method("Close", &Dialog_TreasureChest::Close);
  // The start button opens the first weapon choice.
  DialogManager::DescribeDialog("Dialog_TreasureChest", &DialogManager::Dialog_TreasureChest)
      .Method("StartGame", &DialogManager::StartGame);
}

// The label names the level the weapon would reach by being taken, not the one it has. A passive
// item at Level 9 reads "Lv. 10" and at Level 10 "Lv. Max"; a firing weapon turns to "Lv. Max" at
// Level 20.
std::string Dialog_TreasureChest::LevelLabel(const Weapon& weapon) {
  const int next = weapon.Level + 1;
  const int top = weapon.IsFiring() ? kFiringTopLabel : kPassiveTopLabel;
  return next >= top ? std::string("Lv. Max") : "Lv. " + std::to_string(next);
}

void Dialog_TreasureChest::GoToPage(int pageIndex) {
  ShowOnlyPage(Pages, pageIndex);
  activePage = pageIndex;
}

void Dialog_TreasureChest::ShowPage(int pageIndex) {
  // Must be read before GoToPage changes which pages show. Read afterwards, it would see the new
  // page and treat a first opening as a replacement.
  const bool replacing = IsOpen();
  GoToPage(pageIndex);
  engine::SceneObject* page = Row(Pages, static_cast<size_t>(pageIndex));
  if (!page) return;
  page->SetActive(true);
  // New offers in the place of cards already on show: a tap meant for the old ones must not
  // take one the player has not seen, so the cards flash and wait their quarter second again.
  if (!replacing) return;
  std::vector<engine::Button*> cards;
  page->GetBehavioursInChildren(cards);
  for (engine::Button* card : cards) card->RestartGuard();
}

// Asks the pages themselves rather than activePage, because Close hides the pages and leaves
// activePage at its last value.
bool Dialog_TreasureChest::IsOpen() const {
  for (size_t i : {size_t{kLevelUpPage}, size_t{kChestPage}})
    if (const engine::SceneObject* page = Row(Pages, i); page && page->ActiveSelf()) return true;
  return false;
}

// Rows 0 to 2 belong to the level-up page and row 3 to the chest page. Each widget is looked up
// separately, so a page lacking one of them still fills the rest.
void Dialog_TreasureChest::FillRow(size_t row, Weapon& weapon) {
  weapon.SetHelixImage(ShopManager::Instance().catIndex);  // dresses only the cat-wearing kind
  if (engine::Text* name = Row(WeaponName, row)) name->text = weapon.KoreanName;
  if (engine::Image* icon = Row(WeaponIcon, row)) icon->sprite = weapon.UI_Icon;
  if (engine::Text* info = Row(WeaponInfo, row)) info->text = weapon.InfoText();
  if (engine::Text* label = Row(WeaponLevel, row)) label->text = LevelLabel(weapon);
  engine::log::Info("Level : {}", weapon.Level);
}

void Dialog_TreasureChest::LevelPopup(const std::vector<engine::Ref<Weapon>>& weaponList) {
  GameHolds::Hold(Holder::WeaponChoice);
  // The list passed in is LevelManager's weaponHash, which the next level-up clears; TakeWeapon
  // works from this copy.
  wList = weaponList;
  ShowPage(kLevelUpPage);
  // ChestPageNum is a float and is compared as one: 2.5 fills rows 0, 1 and 2, the same three that
  // RandomItemPopup gets by rounding up.
  const float rows = LevelManager::Instance().ChestPageNum;
  for (size_t i = 0; static_cast<float>(i) < rows && i < weaponList.size(); ++i)
    if (Weapon* w = weaponList[i].Get()) FillRow(i, *w);
  SoundManager::Play(ChestOpenSounds);
}

void Dialog_TreasureChest::Popup(engine::SceneObject* chest,
                                 const std::vector<engine::Ref<Weapon>>& weaponList) {
  GameHolds::Hold(Holder::WeaponChoice);
  treasureChestGO = chest;
  wList = weaponList;
  ShowPage(kChestPage);
  // Only the first weapon is shown. Its widgets are in row kChestRow, but its index for TakeWeapon
  // is 0, its place in wList.
  if (!weaponList.empty()) {
    weaponChestList.push_back(weaponList[0]);
    if (Weapon* w = weaponList[0].Get()) FillRow(kChestRow, *w);
  }
  SoundManager::Play(ChestOpenSounds);
}

void Dialog_TreasureChest::TakeWeapon(int index) {
  Weapon* weapon = index >= 0 && static_cast<size_t>(index) < wList.size()
                       ? wList[static_cast<size_t>(index)].Get()
                       : nullptr;
  // Returns before Close, so a bad index or a vanished weapon leaves the dialog open and the game
  // held, and another card can still be taken.
  if (!weapon) {
    engine::log::Warning("Dialog_TreasureChest: no offer {} to take", index);
    return;
  }
  if (PlayerWeapons* inventory = Object().GetScene()->FindFirst<PlayerWeapons>())
    inventory->GainWeapon(*weapon);
  else
    engine::log::Warning("Dialog_TreasureChest: no hero's inventory to gain {}", weapon->Name);
  Close();
  if (engine::SceneObject* chest = treasureChestGO.Get()) Object().GetScene()->Destroy(*chest);
}

void Dialog_TreasureChest::Close() {
  for (size_t i : {size_t{kLevelUpPage}, size_t{kChestPage}})
    if (engine::SceneObject* page = Row(Pages, i)) page->SetActive(false);
  GameHolds::Release(Holder::WeaponChoice);
}

// The hub's requests of this dialog.

void DialogManager::StartGame() {
  engine::log::Info("StartGame");
  // The waiting screen's hold ends here; LevelUp below opens the choice, which takes its own hold.
  GameHolds::Release(Holder::WaitingScreen);
  ShopManager& shop = ShopManager::Instance();
  // The cat has to be settled before LevelUp, because filling the offer rows dresses a weapon by
  // catIndex.
  shop.catIndex = ShopManager::StoredCatIndex();
  shop.CharacterAbility(shop.catIndex);
  SetActive(WaitGame, false);
  if (beforeFirstChoice) beforeFirstChoice();
  LevelManager::Instance().LevelUp();
  if (engine::SceneObject* pause = PauseButton.Get(); pause && !pause->ActiveSelf())
    pause->SetActive(true);
}

void DialogManager::DoDialog_TreasureChest(engine::SceneObject* treasureChestGO,
                                           const std::vector<engine::Ref<Weapon>>& weaponList) {
  // Inside DialogManager the bare name means the hub's member, so the class needs its namespace in
  // front. Without a dialog no hold is taken and play goes on.
  if (game::Dialog_TreasureChest* dialog = Dialog_TreasureChest.Get())
    dialog->Popup(treasureChestGO, weaponList);
  else
    engine::log::WarningOnce(
        "DialogManager has no Dialog_TreasureChest; the chest's offer is lost");
}

}  // namespace game
