#include "app/drivers/BotShopping.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "app/drivers/UiTargets.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/store/Settings.h"
#include "engine/ui/UiQuery.h"
#include "game/core/GameHolds.h"
#include "game/meta/DatabaseManager.h"
#include "game/meta/LegacyManager.h"
#include "game/meta/PlayerMetaData.h"
#include "game/meta/ShopManager.h"

namespace app {
namespace {

constexpr int kGeneralUpgrades = 6;  // the first six rows of the legacy screen
constexpr int kCatAfterLevel = 3;
constexpr int kCatOrder[] = {4, 7, 2, 1, 6, 3};
constexpr int kSettleFrames = 20;  // a press, a glide, a reload or a new button's first moments
constexpr int kMaxMisses = 120;    // two seconds of nothing to press: give up for this screen

int Stored(const std::string& key) { return engine::Settings().GetInt(key, 0); }
int Balance() { return Stored(game::kLegacyPointsKey); }
int LevelOf(int row) {
  return game::LegacyUpgrade::StoredLevel(game::LegacyManager::UpgradeName(row));
}
bool CatOwned(int cat) { return game::DatabaseManager::StoredAsOwned(cat); }

// Health and damage carry a run through its surges; the rest come after them.
constexpr int kFirst[] = {0, 1};  // "+10% 체력", "+5% 공격력"

bool Affordable(int row, int cap) {
  const int level = LevelOf(row);
  return level < cap && game::LegacyManager::CostFrom(level) <= Balance();
}

constexpr int kGeneral[kGeneralUpgrades] = {0, 1, 2, 3, 4, 5};

// The cheapest affordable upgrade below `cap` among `rows` (all six general ones by default);
// ties go to the earlier row.
std::optional<int> CheapestBelow(int cap, std::span<const int> rows = kGeneral) {
  std::optional<int> best;
  for (int row : rows)
    if (Affordable(row, cap) && (!best || LevelOf(row) < LevelOf(*best))) best = row;
  return best;
}

}  // namespace

std::optional<BotShopping::Purchase> BotShopping::Next() {
  if (auto row = CheapestBelow(game::LegacyManager::kMaxLevel, kFirst))
    return Purchase{Purchase::Upgrade, *row};
  // Saving up for the next level of the first two beats spending on the others.
  for (int row : kFirst)
    if (LevelOf(row) < game::LegacyManager::kMaxLevel) return std::nullopt;
  if (auto row = CheapestBelow(kCatAfterLevel)) return Purchase{Purchase::Upgrade, *row};
  bool allAtCatLevel = true;
  for (int row = 0; row < kGeneralUpgrades; ++row)
    allAtCatLevel = allAtCatLevel && LevelOf(row) >= kCatAfterLevel;
  if (allAtCatLevel && Balance() >= game::ShopManager::kCatPrice)
    for (int cat : kCatOrder)
      if (!CatOwned(cat)) return Purchase{Purchase::Cat, cat};
  if (auto row = CheapestBelow(game::LegacyManager::kMaxLevel))
    return Purchase{Purchase::Upgrade, *row};
  return std::nullopt;
}

bool BotShopping::Press(PointerDriver& driver, const char* name) {
  engine::Vec2 at;
  if (!PressPoint(name, at)) return false;
  driver.Click(at);
  wait_ = kSettleFrames;
  misses_ = 0;
  return true;
}

bool BotShopping::CloseScreens(PointerDriver& driver, bool legacyOpen, bool shopOpen) {
  // Closing the legacy screen reloads the scene, so the levels bought apply to the run; the
  // shop's choose button keeps the cat pointed at (the one just bought), or cancel when the
  // pointed cat is not owned.
  if (legacyOpen) return Press(driver, "LegacyCloseButton") || true;
  if (shopOpen)
    return Press(driver, "ShopChooseButton") || Press(driver, "ShopCancelButton") || true;
  return false;
}

bool BotShopping::BuyUpgrade(PointerDriver& driver, int row, bool legacyOpen, bool shopOpen) {
  if (shopOpen) return CloseScreens(driver, false, true);
  if (!legacyOpen) return Press(driver, "LegacyButton") || true;
  const std::string name = "Upgrade " + std::to_string(row + 1);
  if (Press(driver, name.c_str())) return true;
  // Not pressable yet: just shown (a button ignores its first moments on screen), or out of the
  // list's view, which a flick toward it brings in.
  engine::Vec2 centre;
  const engine::SceneObject* button = engine::Engine::Current().ActiveScene().Find(name);
  engine::ScreenRect rect;
  if (button && WidgetCentre("UpgradeScroll", centre) &&
      engine::UiRects::ScreenRectOf(*button, rect)) {
    const float rowY = rect.y + rect.height / 2;  // screen y grows downwards
    const float away = rowY - centre.y;
    if (std::fabs(away) > rect.height) {
      // A finger moving up pulls lower rows in; down, upper ones.
      const float by = std::clamp(-away, -400.0f, 400.0f) * CanvasScaleOf("UpgradeScroll");
      driver.Drag(centre, {0, by});
      wait_ = kSettleFrames * 3;
    }
  }
  return true;
}

bool BotShopping::BuyCat(PointerDriver& driver, int cat, bool legacyOpen, bool shopOpen) {
  if (legacyOpen) return CloseScreens(driver, true, false);
  if (!shopOpen) return Press(driver, "ShopButton") || true;
  const int pointed = game::ShopManager::Instance().btnNumber;
  if (pointed != cat)
    return Press(driver, pointed < cat ? "ShopNextButton" : "ShopPreviousButton") || true;
  return Press(driver, "ShopBuyButton") || true;
}

bool BotShopping::Step(PointerDriver& driver) {
  const void* scene = &engine::Engine::Current().ActiveScene();
  if (scene != scene_) {
    scene_ = scene;
    misses_ = 0;
    gaveUp_ = false;
    wait_ = kSettleFrames;  // the new scene's screens come up
  }
  if (gaveUp_) return false;
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  if (++misses_ > kMaxMisses) {
    engine::log::Warning("bot: the shop screens took no presses; the run starts as it is");
    gaveUp_ = true;
    return false;
  }
  const bool legacyOpen = game::GameHolds::Holds(game::Holder::Legacy);
  const bool shopOpen = game::GameHolds::Holds(game::Holder::Shop);
  const std::optional<Purchase> next = Next();
  if (!next) return CloseScreens(driver, legacyOpen, shopOpen);
  return next->kind == Purchase::Upgrade ? BuyUpgrade(driver, next->index, legacyOpen, shopOpen)
                                         : BuyCat(driver, next->index, legacyOpen, shopOpen);
}

}  // namespace app
