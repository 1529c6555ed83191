#include "game/meta/DatabaseManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "game/meta/ShopManager.h"

namespace game {

std::string DatabaseManager::KeyOf(int catIndex) { return fmt::format("DicNumber{}", catIndex); }

void DatabaseManager::OnStart() {
  engine::Time::SetTargetFrameRate(kTargetFrameRate);
  ShopManager& shop = ShopManager::Instance();
  shop.ChangeImage(shop.catIndex, ShopManager::GetPlayerGO());
}

void DatabaseManager::SaveDictionary(int catIndex, std::optional<engine::SettingWrite> alongside) {
  engine::log::Info("Save dicNum{}", catIndex);
  if (catIndex < 0 || catIndex >= ShopManager::kCatCount) {
    engine::log::Warning("Add the switch case at SaveDic()");
    return;
  }
  const std::string key = KeyOf(catIndex);
  if (alongside)
    engine::Settings().SetInts({{key, catIndex}, *alongside});
  else
    engine::Settings().SetInt(key, catIndex);
}

bool DatabaseManager::StoredAsOwned(int catIndex) {
  return catIndex == 0 || engine::Settings().HasKey(KeyOf(catIndex));
}

void DatabaseManager::LoadDictionary() {
  ShopManager& shop = ShopManager::Instance();
  // A key present is a cat owned, whatever value a hand edit left under it: the same answer the
  // report and the bot get.
  for (int i = 0; i < static_cast<int>(shop.catImage.size()); ++i)
    if (StoredAsOwned(i)) shop.OwnedDictionary[i] = true;
  shop.OwnedDictionary[0] = true;
}

}  // namespace game
