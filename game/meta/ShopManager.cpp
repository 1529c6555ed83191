/*
 * Runs the cat shop: at start it reads the stored choice, dresses the hero and fills the ownership
 * map and info lines; a purchase then checks the balance, stores the new one with the ownership
 * and updates pictures and dialog. OwnedDictionary is the state these steps share: ChangeImage and
 * ShopToggle decide by it through IsOwned, so it has to be updated before they are called.
 * CharacterAbility works apart from the purchase, changing the run's modifiers or the hero's own
 * behaviours by cat index. Code that asks ChosenCat for the index or picture is answered from the
 * live instance.
 */
#include "game/meta/ShopManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/store/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/Health.h"
#include "game/core/ChosenCat.h"
#include "game/core/RunModifiers.h"
#include "game/core/SceneRefs.h"
#include "game/enemies/EnemyTarget.h"
#include "game/meta/DatabaseManager.h"
#include "game/meta/Dialog_Shop.h"
#include "game/meta/PlayerMetaData.h"
#include "game/meta/StoredChange.h"
#include "game/player/CharacterController.h"
#include "game/weapons/Weapon.h"

namespace game {
namespace {

constexpr const char* kCatInfo[ShopManager::kCatCount] = {
    "+10% 공격력",    "+10% 치명타 확률",      "+25% 경험치",         "+1 투사체",
    "+50% 최대 체력", "+100% 포인트 / 1 체력", "+25% 보석 획득 반경", "+25% 이동 속도"};

bool InRange(int catIndex) { return catIndex >= 0 && catIndex < ShopManager::kCatCount; }

}  // namespace

void ShopManager::Describe(engine::KindBuilder<ShopManager>& kind) {
  kind.Field("catImage", &ShopManager::catImage)
      .Field("levelImage", &ShopManager::levelImage)
      .Field("catInfoText", &ShopManager::catInfoText)
      .Field("isOwned", &ShopManager::isOwned)
      .Method("ShopPurchase", &ShopManager::ShopPurchase);
}

std::string ShopManager::CatInfo(int catIndex) {
  return InRange(catIndex) ? kCatInfo[catIndex] : std::string();
}

int ShopManager::StoredCatIndex() {
  const int stored = engine::Settings().GetInt(kCatIndexKey, 0);
  return InRange(stored) ? stored : 0;
}

engine::SceneObject* ShopManager::GetPlayerGO() { return &EnemyTarget::Instance().Object(); }

namespace {
// What wears the chosen cat asks here (ChosenCat).
const engine::Sprite* const* CatPictureAt(int index) {
  // The result points into catImage itself, so it holds only while that vector is not resized; an
  // index outside the list gives null.
  const std::vector<const engine::Sprite*>& pictures = ShopManager::Instance().catImage;
  if (index < 0 || index >= static_cast<int>(pictures.size())) return nullptr;
  return &pictures[static_cast<size_t>(index)];
}
// The constant exists only so that its initialiser runs: the comma expression sets both ChosenCat
// hooks during static initialisation. Instance() is not called until a hook is.
[[maybe_unused]] const bool kAnswersForTheCat = (
    ChosenCat::index = [] { return ShopManager::Instance().catIndex; },
    ChosenCat::pictureAt = &CatPictureAt, true);
}  // namespace

void ShopManager::OnStart() {
  const int stored = StoredCatIndex();
  if (engine::SpriteRenderer* look =
          GetPlayerGO()->GetBehaviourInChildren<engine::SpriteRenderer>())
    if (const engine::Sprite* cat = CatImage(stored)) look->SetSprite(cat);
  // Seeding comes before LoadDictionary because it overwrites the entry of each picture's index;
  // run afterwards, it would undo ownership already loaded there.
  for (int k = 0; k < static_cast<int>(catImage.size()); ++k) OwnedDictionary[k] = isOwned;
  DatabaseManager::Instance().LoadDictionary();
  engine::log::Info("Legacy Points : {}", engine::Settings().GetInt(kLegacyPointsKey, 0));
  engine::log::Info("CatIndex : {}", stored);
  catIndex = stored;
  SetCatInfo();
}

void ShopManager::SetCatInfo() {
  // Stops at the shorter list, so a scene with five text widgets gets the first five lines.
  for (size_t i = 0; i < catInfoText.size() && i < kCatCount; ++i)
    SetText(catInfoText[i], kCatInfo[i]);
}

bool ShopManager::IsOwned(int index) const {
  // Looks up with find, since operator[] would insert missing keys; an index without an entry
  // counts as not owned.
  auto it = OwnedDictionary.find(index);
  return it != OwnedDictionary.end() && it->second;
}

void ShopManager::ShopPurchase() {
  // The scene offers the buy button only for cats not owned; a call for an owned one (or no
  // cat) must not take the price a second time for nothing.
  if (!InRange(btnNumber) || IsOwned(btnNumber)) {
    engine::log::Info("Cat{} is already owned: nothing bought", btnNumber);
    return;
  }
  const int balance = engine::Settings().GetInt(kLegacyPointsKey, 0);
  // A balance equal to the price is enough: 3000 buys the cat and leaves 0, while 2999 is refused.
  if (balance < catPrice_) {
    engine::log::Info("Not Enought Coin : {}", balance);
    return;
  }
  const int remain = balance - catPrice_;
  engine::log::Info("Remain Coin : {}", remain);
  // Set before the calls below: ChangeImage returns early for a cat that is not owned, and
  // ShopToggle would still show the buy control.
  OwnedDictionary[btnNumber] = true;
  DatabaseManager::Instance().SaveDictionary(btnNumber,
                                             engine::SettingWrite{kLegacyPointsKey, remain});
  ChangeImage(btnNumber, GetPlayerGO());
  LogStoredChange(fmt::format("Owned Cat{}", btnNumber),
                  fmt::format("Cat{} owned in memory only (not saved)", btnNumber));
  ShopToggle(btnNumber);
  catIndex = btnNumber;
}

void ShopManager::ChangeImage(int index, engine::SceneObject* playerGO) {
  if (!IsOwned(index)) return;
  const engine::Sprite* cat = CatImage(index);
  // Without a picture for this cat, the hero and the widgets keep the one they have.
  if (!cat) return;
  if (playerGO)
    if (auto* look = playerGO->GetBehaviourInChildren<engine::SpriteRenderer>())
      look->SetSprite(cat);
  for (const engine::Ref<engine::Image>& image : levelImage)
    if (engine::Image* i = image.Get()) i->sprite = cat;
}

void ShopManager::ShopToggle(int index) {
  // The dialog takes the service as it opens; before that it has nothing on show to switch.
  if (!Dialog_Shop::HasInstance()) return;
  Dialog_Shop& dialog = Dialog_Shop::Instance();
  const bool owned = IsOwned(index);
  SetActive(dialog.shopOKUI, owned);
  SetActive(dialog.shopCancelUI, !owned);
}

void ShopManager::CharacterAbility(int index) {
  engine::log::Info("ability catIndex : {}", index);
  if (!InRange(index)) return;
  engine::SceneObject& player = *GetPlayerGO();
  Health* health = player.GetBehaviour<Health>();
  switch (index) {
    case 0:
      RunModifiers::Current().BonusDamage += 0.1f;
      break;
    case 1:
      RunModifiers::Current().BonusCriticalChance += 10;
      break;
    case 2:
      RunModifiers::Current().BonusExp += 0.25f;
      break;
    case 3:
      // Only weapons active at the time of the call gain the projectile; one enabled later does
      // not get it from here.
      for (Weapon* weapon : player.GetScene()->FindAll<Weapon>())
        if (weapon->IsActiveAndEnabled()) weapon->NumProjectiles += 1;
      break;
    case 4:
      if (health) {
        // The maximum is raised first, then health is filled to it: 100 becomes 150 of 150.
        health->maxHp *= 1.5f;
        health->currentHp = health->maxHp;
      }
      break;
    case 5:
      if (PlayerMetaData* meta = player.GetBehaviour<PlayerMetaData>()) {
        // Has to run after PlayerMetaData::OnStart, which sets LegacyCoe back to 1. With 2, a run
        // of 60 seconds and 40 kills pays 100 points instead of 50. Doubling in 64 bits lets
        // SaturatedInt see the true product.
        meta->LegacyCoe = engine::SaturatedInt(int64_t{meta->LegacyCoe} * 2);
        engine::log::Info("{}", meta->LegacyCoe);
      }
      if (health) {
        health->maxHp = 1;
        health->currentHp = 1;
      }
      break;
    case 6:
      RunModifiers::Current().BonusGemRadius += 0.25f;
      break;
    case 7:
      // A MaxSpeed of 3 becomes 3.75; the controller still caps the speed it uses at kSpeedLimit.
      if (auto* controller = player.GetBehaviour<CharacterController>())
        controller->MaxSpeed *= 1.25f;
      break;
  }
}

}  // namespace game
