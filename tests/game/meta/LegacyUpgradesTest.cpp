// The legacy upgrades on the real scene: buying through a row's button (the price, the top level,
// the log), the price and the level as one stored change, the levels taking hold at the next
// load whatever the last run added, the effects of the table, and the list under a thumb.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/combat/Health.h"
#include "game/core/DeveloperMode.h"
#include "game/core/DialogManager.h"
#include "game/core/RunModifiers.h"
#include "game/core/TimeManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/meta/Dialog_Legacy.h"
#include "game/meta/LegacyManager.h"
#include "game/meta/PlayerMetaData.h"
#include "game/weapons/Weapon.h"
#include "tests/support/TestWorld.h"
#include "tests/support/WeaponRecords.h"

namespace {

using engine::SceneObject;
using game::LegacyManager;

constexpr const char* kPoints = game::kLegacyPointsKey;

// A store whose process is killed after a number of write calls: later writes never land.
class DyingStore : public engine::SettingsStore {
 public:
  // Counts the write calls made, including those that do not land, so a test can tell one combined
  // change from two separate ones.
  int writeCalls = 0;
  void DieAfterWrites(int calls) { writesLeft_ = calls; }

  int GetInt(std::string_view key, int defaultValue) const override {
    return inner_->GetInt(key, defaultValue);
  }
  void SetInt(std::string_view key, int value) override {
    if (Lands()) inner_->SetInt(key, value);
  }
  // A group of values is a single write call and lands as a whole or not at all. This is what lets
  // a purchase keep its price and level together.
  void SetInts(std::initializer_list<engine::SettingWrite> writes) override {
    if (Lands()) inner_->SetInts(writes);
  }
  bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
  void DeleteAll() override {
    if (Lands()) inner_->DeleteAll();
  }
  // The store claims to be persistent, so the game treats it as a real save and not as settings
  // kept in memory only.
  bool IsPersistent() const override { return true; }

 private:
  bool Lands() {
    ++writeCalls;
    return writesLeft_ < 0 || writesLeft_-- > 0;
  }
  // The values live in memory behind the counting, and reads go straight to them, so what a test
  // reads is exactly what landed.
  std::unique_ptr<engine::SettingsStore> inner_ = engine::MakeMemorySettings();
  int writesLeft_ = -1;  // -1: alive
};

class LegacyUpgradesTest : public testing_support::TestWorld {
 protected:
  // The run bonuses are global; without the reset, upgrades applied here would carry over into the
  // next test.
  void TearDown() override { testing_support::ResetRunBonuses(); }

  // A fresh main scene with these points and levels stored, through its first frame, the legacy
  // screen opened by its button.
  void Begin(int points, std::initializer_list<std::pair<const char*, int>> levels = {}) {
    // The writes go to whichever store is installed at the time, and they come before the load
    // because upgrade levels take hold while the scene starts. A test that wants its own store has
    // to install it before calling this.
    engine::Settings().SetInt(kPoints, points);
    for (const auto& [key, level] : levels) engine::Settings().SetInt(key, level);
    Load("MainScene");
    Frames(1);
    Press("LegacyButton");
  }
  void Press(const char* name) {
    SceneObject* object = scene().Find(name);
    ASSERT_NE(object, nullptr) << name << " is not showing";
    object->GetBehaviour<engine::Button>()->Click();
  }
  // Looked up on each call, since a load replaces the scene's objects. A reference kept from
  // before a load must not be used after it.
  LegacyManager& legacy() { return *scene().FindFirst<LegacyManager>(); }
  game::Dialog_Legacy& dialog() { return *game::DialogManager::Instance().Dialog_Legacy; }
  // Rows are found by name and numbered from 1, so Row(1) is the first upgrade and Row(32) the
  // last one these tests reach.
  SceneObject& Row(int n) { return *scene().Find("Upgrade " + std::to_string(n)); }
  engine::Button& ButtonOf(SceneObject& row) { return *row.GetBehaviour<engine::Button>(); }
  // The text on the child of `row` at these positions, one per level down.
  static std::string TextOf(SceneObject& row, std::initializer_list<size_t> path) {
    SceneObject* o = &row;
    for (size_t i : path) o = &o->Child(i);
    return o->GetBehaviour<engine::Text>()->text;
  }
  // The path follows the layout of a row: the level is the first child of its third child. A
  // change to the row's structure in the scene breaks this and CostOf.
  static std::string LevelOf(SceneObject& row) { return TextOf(row, {2, 0}); }
  static std::string CostOf(SceneObject& row) { return TextOf(row, {3, 0, 1}); }
  std::string Balance() { return dialog().LegacyPoints->text; }
  static int Stored(const char* key) { return engine::Settings().GetInt(key, 0); }
};

TEST_F(LegacyUpgradesTest, TheFirstLevelCosts200AndNotAPointLess) {
  struct Case {
    int points;
    bool buys;
  };
  // The two balances lie on either side of the first price, so an off-by-one in the comparison
  // would show in one of them.
  for (const Case& c : {Case{199, false}, Case{200, true}}) {
    SCOPED_TRACE(c.points);
    engine::InstallSettings(std::make_unique<testing_support::SavingStore>());
    Begin(c.points);
    SceneObject& row = Row(2);
    ASSERT_EQ(TextOf(row, {1}), "+5% 공격력");
    EXPECT_EQ(LevelOf(row), "0 / 5");
    EXPECT_EQ(CostOf(row), "200");
    EXPECT_EQ(ButtonOf(row).interactable, c.buys);
    engine::LogCapture log;
    ButtonOf(row).Click();
    // The click goes through the button, which ignores it when not interactable. With 199 points
    // neither the level nor the balance may change.
    EXPECT_EQ(Stored("+5% 공격력"), c.buys ? 1 : 0);
    EXPECT_EQ(Stored(kPoints), c.buys ? 0 : 199);
    EXPECT_EQ(Balance(), c.buys ? "0" : "199");
    if (c.buys) {
      // The exact list also proves that nothing else was logged. The line about the saved upgrade
      // carries the new level and the balance left, 200 - 200 = 0.
      EXPECT_EQ(log.Lines(),
                (std::vector<std::string>{"OnClick : +5% 공격력",
                                          "Legacy upgrade saved : +5% 공격력 Lv. 1 Points : 0"}));
      EXPECT_EQ(LevelOf(row), "1 / 5");
      EXPECT_EQ(CostOf(row), "600");
      EXPECT_FALSE(ButtonOf(row).interactable);
    } else {
      EXPECT_TRUE(log.Lines().empty()) << "a row it cannot pay takes no press";
      // Calling the handler directly goes round the disabled button and shows that it checks the
      // balance itself, logging the refusal without storing anything.
      legacy().OnClick(row, *legacy().Find("+5% 공격력"));
      EXPECT_EQ(log.Lines(),
                (std::vector<std::string>{"OnClick : +5% 공격력", "Insufficient legacy points."}));
      EXPECT_EQ(Stored(kPoints), 199);
      EXPECT_EQ(LevelOf(row), "0 / 5");
    }
  }
}

TEST_F(LegacyUpgradesTest, TheDeveloperKeysThatChangeTheSaveActOnTheWaitingAndLegacyScreens) {
  game::DeveloperMode::SetEnabled(true);
  // Each press is released after one frame, so pressing the same key again later counts as a new
  // press.
  auto key = [this](engine::Key k) {
    engine::Input::SimulateKeyDown(k);
    Frames(1);
    engine::Input::ReleaseAll();
  };
  engine::Settings().SetInt(kPoints, 12);
  Load("MainScene");
  Frames(1);
  ASSERT_TRUE(game::TimeManager::IsPaused()) << "the waiting screen holds the game";
  engine::LogCapture log;
  key(engine::Key::F3);
  EXPECT_EQ(Stored(kPoints), 999999);
  // F1 belongs to the keys of play. The hero still being there afterwards shows that it did
  // nothing on the waiting screen.
  key(engine::Key::F1);
  EXPECT_TRUE(game::EnemyTarget::HasInstance()) << "the keys of play wait for play";

  Press("LegacyButton");
  ButtonOf(Row(2)).Click();
  ASSERT_EQ(Stored("+5% 공격력"), 1);
  // The wipe has to reach the open screen too: the balance label, the level text and the button
  // are all checked without reopening it.
  key(engine::Key::F4);
  EXPECT_FALSE(engine::Settings().HasKey(kPoints));
  EXPECT_FALSE(engine::Settings().HasKey("+5% 공격력"));
  EXPECT_EQ(Balance(), "0") << "the open screen shows the wiped save";
  EXPECT_EQ(LevelOf(Row(2)), "0 / 5");
  EXPECT_FALSE(ButtonOf(Row(2)).interactable);
  key(engine::Key::F3);
  EXPECT_EQ(Balance(), "999999");
  ASSERT_TRUE(ButtonOf(Row(2)).interactable);
  // Before the wipe this row stood at level 1. Buying again has to give 1 for 200 points, where a
  // remembered level would have given 2 for 600.
  ButtonOf(Row(2)).Click();
  EXPECT_EQ(Stored("+5% 공격력"), 1) << "bought from the stored level, not the one wiped";
  EXPECT_EQ(Stored(kPoints), 999999 - 200);
  const auto& lines = log.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "F3: 999999 legacy points stored"), 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "F4: every stored setting deleted"), 1);
  // The mode is global and is switched off again so that later tests run without the developer
  // keys.
  game::DeveloperMode::SetEnabled(false);
}

TEST_F(LegacyUpgradesTest, AWholeUpgradeCosts5000AndItsTopRowTakesNoMore) {
  Begin(5000);
  SceneObject& row = Row(1);
  // The prices rise by 400 a level: 200 + 600 + 1000 + 1400 + 1800 = 5000, so five clicks use up
  // the balance exactly.
  for (int i = 0; i < 5; ++i) ButtonOf(row).Click();
  EXPECT_EQ(Stored(kPoints), 0);
  EXPECT_EQ(Stored("+10% 체력"), 5);
  EXPECT_EQ(LevelOf(row), "5 / 5");
  // The label keeps following the price series past the top: 200 + 400 * 5 = 2200, although that
  // level is not for sale.
  EXPECT_EQ(CostOf(row), "2200");
  EXPECT_FALSE(ButtonOf(row).interactable);
  EXPECT_FALSE(ButtonOf(Row(32)).interactable) << "every row follows the spent balance";

  engine::Settings().SetInt(kPoints, 999999);
  // The balance was written straight to the store, behind the screen's back, so the rows only
  // follow it once they are refreshed.
  legacy().RefreshUI();
  EXPECT_FALSE(ButtonOf(row).interactable) << "at the top, whatever the balance";
  EXPECT_TRUE(ButtonOf(Row(32)).interactable);
  engine::LogCapture log;
  // Called directly at the top level with plenty of points, the handler logs the click and stops
  // there: no purchase, and no complaint about the balance.
  legacy().OnClick(row, *legacy().Find("+10% 체력"));
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"OnClick : +10% 체력"});
  EXPECT_EQ(Stored(kPoints), 999999);
  EXPECT_EQ(Stored("+10% 체력"), 5);
}

TEST_F(LegacyUpgradesTest, APurchaseStoresThePriceAndTheLevelInOneChange) {
  auto owned = std::make_unique<DyingStore>();
  // The reference is taken before ownership moves to the settings. It stays good for as long as
  // this store remains installed.
  DyingStore& store = *owned;
  engine::InstallSettings(std::move(owned));
  Begin(1000);
  // Begin stores values of its own, so the count starts again here and covers the purchase alone.
  store.writeCalls = 0;
  store.DieAfterWrites(1);  // the game is killed right after its first write
  ButtonOf(Row(2)).Click();
  // If the price and the level were stored one after the other, this would be 2 and the kill could
  // fall between them, taking the points without giving the level.
  EXPECT_EQ(store.writeCalls, 1);
  EXPECT_EQ(store.GetInt(kPoints, 0), 800);
  EXPECT_EQ(store.GetInt("+5% 공격력", 0), 1) << "the points were taken: the level must be there";
}

TEST_F(LegacyUpgradesTest, TheBalanceLabelShowsTheStoreAndAPositiveAmountIsTakenFromIt) {
  Begin(1000);
  EXPECT_EQ(Balance(), "1000");
  // A positive amount is a price: 1000 - 150 = 850, written to the store and shown at once.
  dialog().UpdateLegacyPoints(150);
  EXPECT_EQ(Stored(kPoints), 850);
  EXPECT_EQ(Balance(), "850");
  // Zero and negative amounts leave the store alone. Without that guard, -20 would hand out 20
  // points.
  for (int nothing : {0, -20}) {
    dialog().UpdateLegacyPoints(nothing);
    EXPECT_EQ(Stored(kPoints), 850);
    EXPECT_EQ(Balance(), "850");
  }
}

TEST_F(LegacyUpgradesTest, TheNextRunStartsFromTheStoredLevelsWhateverTheLastRunAdded) {
  Begin(800);
  EXPECT_TRUE(dialog().IsShown());
  EXPECT_TRUE(game::TimeManager::IsPaused());
  EXPECT_EQ(Balance(), "800");
  EXPECT_EQ(engine::UiSelection::Selected(), &ButtonOf(Row(1))) << "the first row is selected";
  // Two levels cost 200 + 600, the whole balance, and are the only upgrades that may remain after
  // the reload.
  ButtonOf(Row(2)).Click();
  ButtonOf(Row(2)).Click();
  // What a cat's ability and a run's passive items would have added on top.
  game::RunModifiers::Current().BonusDamage += 0.3f;
  game::RunModifiers::Current().BonusCriticalChance += 5;
  game::RunModifiers::Current().BonusExp += 0.1f;
  game::RunModifiers::Current().BonusProjectileSpeed *= 1.1f;
  game::RunModifiers::Current().BonusNumHits += 2;

  Press("LegacyCloseButton");
  // Closing the screen loads the main scene again, and the extra frames let that load finish
  // before the bonuses are read.
  Frames(3);
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MainScene");
  // Only the two stored levels of 5% count. If the bonuses were not reset first, the 0.3 added
  // above would still be in the sum.
  EXPECT_FLOAT_EQ(game::RunModifiers::Current().BonusDamage, 0.05f * 2);
  EXPECT_EQ(game::RunModifiers::Current().BonusCriticalChance, 0);
  EXPECT_EQ(game::RunModifiers::Current().BonusCriticalDamage, 0);
  EXPECT_EQ(game::RunModifiers::Current().BonusGemRadius, 0);
  EXPECT_EQ(game::RunModifiers::Current().BonusExp, 0);
  // The projectile speed is a factor, so its neutral value is 1, where the added bonuses go back
  // to 0.
  EXPECT_EQ(game::RunModifiers::Current().BonusProjectileSpeed, 1);
  EXPECT_EQ(game::RunModifiers::Current().BonusNumHits, 0);
  EXPECT_EQ(game::PlayerMetaData::LegacyPoints, 0) << "the reload before any run earns nothing";
}

TEST_F(LegacyUpgradesTest, EachEffectChangesItsWeaponOrTheHeroAsTheTableSays) {
  // Both lambdas look their object up at the time of the call, because each case loads the scene
  // twice and replaces the weapons and the hero.
  const auto weapon = [](const char* name) -> game::Weapon& {
    return *game::Weapon::GetWeaponByName(name);
  };
  const auto hero = [] { return game::EnemyTarget::Instance().GetBehaviour<game::Health>(); };
  struct Case {
    const char* key;
    int level;
    std::function<float()> value;
    std::function<float(float base)> expected;
  };
  const Case cases[] = {
      {"+2% 스핀냥 범위", 3, [&] { return weapon("Spinner").Scale; }, [](float) { return 0.66f; }},
      {"+2% 냥칼 범위", 3, [&] { return weapon("Sword").Scale; }, [](float) { return 2.12f; }},
      {"-2% 냥칼 쿨다운", 5, [&] { return weapon("Sword").Cooldown; },
       [](float base) { return base * 0.9f; }},
      {"+10% 체력", 5, [&] { return hero()->maxHp; }, [](float base) { return base * 1.5f; }},
      // A level above the top (a hand-edited save) counts as stored.
      {"+1 코인 관통", 7, [&] { return float(weapon("Coin").NumHits); },
       [](float base) { return base + 7; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The base is measured in a scene with an empty store. The second new store then holds only
    // this case's level, so the difference between the two readings is that upgrade's effect.
    engine::InstallSettings(std::make_unique<testing_support::SavingStore>());
    Begin(0);
    const float base = c.value();
    engine::InstallSettings(std::make_unique<testing_support::SavingStore>());
    Begin(999999, {{c.key, c.level}});
    EXPECT_FLOAT_EQ(c.value(), c.expected(base));
    // Raising the maximum without filling up the current health would start the run with a wounded
    // hero.
    EXPECT_EQ(hero()->currentHp, hero()->maxHp) << "the run starts at full health";
  }
  // This reads the scene left by the last case, so the coin row has to stay at the end of the
  // table.
  SceneObject& coinHits = Row(20);
  ASSERT_EQ(TextOf(coinHits, {1}), "+1 코인 관통");
  EXPECT_EQ(LevelOf(coinHits), "7 / 5");
  // 999999 points are stored, so the price cannot be what disables the row.
  EXPECT_FALSE(ButtonOf(coinHits).interactable) << "above the top is never pressable";
}

TEST_F(LegacyUpgradesTest, AThumbFlicksTheListToItsLastRowAndPressesIt) {
  Begin(1000);
  Frames(30);  // past the moment a fresh button ignores presses
  engine::Vec2 at;
  EXPECT_TRUE(engine::UiQuery::ClickPoint(Row(1), at));
  // A row cut away by the view has no point to click, so the same query later tells when the
  // flicks have brought it in.
  EXPECT_FALSE(engine::UiQuery::ClickPoint(Row(32), at)) << "below the view, cut away";
  SceneObject& scroll = *scene().Find("UpgradeScroll");
  // The limit of 12 flicks ends the loop if the list does not move, and the assertion after it
  // then reports the row as out of reach.
  for (int flick = 0; flick < 12 && !engine::UiQuery::ClickPoint(Row(32), at); ++flick) {
    engine::Vec2 from;
    ASSERT_TRUE(engine::UiQuery::DragPoint(scroll, from));
    engine::Input::SimulatePointerMove(from);
    engine::Input::SimulatePointerDown(from);
    Frames(1);
    for (int step = 1; step <= 6; ++step) {
      // The pointer moves 40 units a frame for six frames, 240 in all, towards smaller y, which
      // brings later rows into view. Spreading the move over frames makes it a drag with speed
      // instead of a jump.
      engine::Input::SimulatePointerMove(from + engine::Vec2{0, -40.0f * step});
      Frames(1);
    }
    engine::Input::SimulatePointerUp();
    // The list may coast on after the release; waiting lets it come to rest, so the next query and
    // the final press find the row where it stays.
    Frames(90);
  }
  // The query also fills in the point for the press below, taken from the list's final position.
  ASSERT_TRUE(engine::UiQuery::ClickPoint(Row(32), at)) << "the last row never came into view";
  engine::Input::SimulatePointerMove(at);
  engine::Input::SimulatePointerDown(at);
  Frames(1);
  engine::Input::SimulatePointerUp();
  Frames(1);
  // A single tap after the flicks buys one level: 1000 - 200 = 800. Had a flick also pressed a row
  // on its way, the balance would be lower.
  EXPECT_EQ(Stored("+1 젤리냥 관통"), 1);
  EXPECT_EQ(Stored(kPoints), 800);
}

}  // namespace
