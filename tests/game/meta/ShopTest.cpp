// The cat shop on the real scene: buying with the stored balance, ownership kept in the store
// across a restart, the eight abilities as the run starts, closing and cancelling the shop, and
// what it shows as it opens.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/combat/Health.h"
#include "game/core/DialogManager.h"
#include "game/core/RunModifiers.h"
#include "game/enemies/EnemyTarget.h"
#include "game/meta/DatabaseManager.h"
#include "game/meta/Dialog_Shop.h"
#include "game/meta/DragSnapper.h"
#include "game/meta/LegacyManager.h"
#include "game/meta/PlayerMetaData.h"
#include "game/meta/ShopManager.h"
#include "game/player/CharacterController.h"
#include "game/weapons/Weapon.h"
#include "tests/engine/store/StoreTestSupport.h"
#include "tests/support/TestWorld.h"
#include "tests/support/WeaponRecords.h"

namespace {

using game::ShopManager;

// The keys of each write call, one entry a call.
using WriteCalls = std::vector<std::vector<std::string>>;

// A memory store that notes its write calls (shared: the store outlives the test's scope, the
// scene's teardown writes too); its writes count as saved.
class WriteRecorder final : public engine::SettingsStore {
 public:
  explicit WriteRecorder(std::shared_ptr<WriteCalls> calls) : calls_(std::move(calls)) {}
  int GetInt(std::string_view key, int defaultValue) const override {
    return inner_->GetInt(key, defaultValue);
  }
  void SetInt(std::string_view key, int value) override {
    // A single write is noted as a call with one key, so two separate SetInt calls leave two
    // entries where one SetInts call with both keys leaves one. The purchase test rests on that
    // difference.
    calls_->push_back({std::string(key)});
    inner_->SetInt(key, value);
  }
  void SetInts(std::initializer_list<engine::SettingWrite> writes) override {
    // The entry is added before its keys, so even an empty list counts as a call. The keys keep
    // the order in which the caller gave them.
    std::vector<std::string>& keys = calls_->emplace_back();
    for (const engine::SettingWrite& w : writes) keys.emplace_back(w.key);
    inner_->SetInts(writes);
  }
  bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
  void DeleteAll() override { inner_->DeleteAll(); }
  bool IsPersistent() const override { return true; }

 private:
  std::shared_ptr<WriteCalls> calls_;
  std::unique_ptr<engine::SettingsStore> inner_ = engine::MakeMemorySettings();
};

class ShopTest : public testing_support::TestWorld {
 protected:
  // The run bonuses are shared state that outlives a scene, so they are cleared before each test
  // and again after it, for whatever test runs next.
  void SetUp() override { testing_support::ResetRunBonuses(); }
  void TearDown() override { testing_support::ResetRunBonuses(); }

  // A fresh main scene through its first frame, with `points` and the cats `owned` stored.
  void Begin(int points = 0, std::vector<int> owned = {}) {
    // The store has to be filled before the scene loads and reads it, and a test that wants its
    // own store must install it before calling this. The balance is written even when it is 0.
    engine::Settings().SetInt(game::kLegacyPointsKey, points);
    // An owned cat's key holds the cat's own number, so cat 3 is stored as 3 under "DicNumber3".
    for (int cat : owned) engine::Settings().SetInt(game::DatabaseManager::KeyOf(cat), cat);
    Load("MainScene");
    Frames(1);
  }
  ShopManager& shop() { return ShopManager::Instance(); }
  game::Dialog_Shop& dialog() { return *game::DialogManager::Instance().Dialog_Shop; }
  game::DragSnapper& carousel() { return *dialog().dragSnapper; }
  engine::SceneObject& hero() { return game::EnemyTarget::Instance().Object(); }
  const engine::Sprite* HeroLook() {
    return hero().GetBehaviour<engine::SpriteRenderer>()->GetSprite();
  }
  void Click(const std::string& name) {
    engine::SceneObject* object = scene().Find(name);
    ASSERT_NE(object, nullptr) << name << " is not showing";
    object->GetBehaviour<engine::Button>()->Click();
  }
  bool Showing(const std::string& name) { return scene().Find(name) != nullptr; }
  // The shop opened and its carousel stepped on to cat `cat`, the glide run out.
  void PointAt(int cat) {
    Click("ShopButton");
    // The steps count from the cat the shop opens on, which is the stored choice or cat 0 with
    // none. The number therefore matches only while no other cat is stored, as in the tests that
    // call this. The glide must end before btnNumber is compared.
    Frames(1);
    for (int i = 0; i < cat; ++i) Click("ShopNextButton");
    Frames(60);
    ASSERT_EQ(shop().btnNumber, cat);
  }
};

TEST_F(ShopTest, ACatCostsTheWholePriceAndThePurchaseIsOneStoredChange) {
  struct Row {
    int points;
    bool bought;
    std::vector<std::string> log;
  };
  // The rows sit on either side of the price of 3000: one point short buys nothing and keeps 2999,
  // the exact price leaves 0. The log is compared as a whole, so an extra line fails too.
  const Row rows[] = {
      {2999, false, {"Not Enought Coin : 2999"}},
      {3000, true, {"Remain Coin : 0", "Save dicNum3", "Owned Cat3"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.points);
    auto writes = std::make_shared<WriteCalls>();
    engine::InstallSettings(std::make_unique<WriteRecorder>(writes));
    Begin(row.points);
    PointAt(3);
    // Begin itself writes the balance through this store, so the list is emptied here to leave
    // only the writes of the purchase.
    writes->clear();
    engine::LogCapture log;
    Click("ShopBuyButton");
    EXPECT_EQ(log.Lines(), row.log);
    EXPECT_EQ(shop().IsOwned(3), row.bought);
    EXPECT_EQ(engine::Settings().GetInt(game::kLegacyPointsKey), row.bought ? 0 : 2999);
    EXPECT_EQ(engine::Settings().GetInt("DicNumber3", -1), row.bought ? 3 : -1);
    if (row.bought) {
      EXPECT_EQ(*writes, (WriteCalls{{"DicNumber3", "Legacy Points"}}))
          << "the balance and the cat are one change";
    } else {
      EXPECT_TRUE(writes->empty());
    }
    // Buying also makes the cat the shop's choice and changes the hero's look at once, while
    // pointing at a cat not owned leaves both at cat 0.
    EXPECT_EQ(shop().catIndex, row.bought ? 3 : 0);
    EXPECT_EQ(HeroLook(), shop().catImage[row.bought ? 3 : 0]);
    EXPECT_EQ(Showing("ShopChooseButton"), row.bought);
    EXPECT_EQ(Showing("ShopBuyButton"), !row.bought);
    // The buttons are checked straight after the click, the balance label only once a frame has
    // run.
    Frames(1);
    EXPECT_EQ(scene().Find("Points")->GetBehaviour<engine::Text>()->text,
              row.bought ? "포인트 : 0" : "포인트 : 2999")
        << "the balance shown follows the purchase";
    EXPECT_FALSE(engine::Settings().HasKey(game::kCatIndexKey)) << "only closing stores a choice";
  }
}

TEST_F(ShopTest, ACatAlreadyOwnedIsNotPaidForTwice) {
  // One purchase leaves 4000, enough for a second, so it is the ownership check and not a lack of
  // points that must stop the next call.
  Begin(7000);
  PointAt(3);
  Click("ShopBuyButton");
  ASSERT_TRUE(shop().IsOwned(3));
  engine::LogCapture log;
  shop().ShopPurchase();  // as a control bound to it would, were it shown for an owned cat
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Cat3 is already owned: nothing bought"}));
  EXPECT_EQ(engine::Settings().GetInt(game::kLegacyPointsKey), 4000);
}

TEST_F(ShopTest, TheStoreDecidesWhichCatsAreOwnedAcrossARestart) {
  Begin();
  for (int cat = 0; cat < ShopManager::kCatCount; ++cat)
    EXPECT_EQ(shop().IsOwned(cat), cat == 0) << "with no key only cat 0: " << cat;
  EXPECT_FALSE(engine::Settings().HasKey("DicNumber0"));

  // Declared before the store that uses it, the folder outlives that store only because the test
  // also uninstalls the store at its end.
  engine::store_test::ScratchDir dir;
  const auto file = dir.Path() / engine::kSettingsFileName;
  engine::InstallSettings(engine::OpenSettingsFile(file));
  Begin(3000);
  PointAt(3);
  Click("ShopBuyButton");
  // The application ends and starts again on the same file.
  engine::InstallSettings(nullptr);
  // The argument is evaluated before the installed store is replaced, so the old one has to be
  // uninstalled first or the file would be opened while still in use. What is owned below can then
  // come only from the file.
  engine::InstallSettings(engine::OpenSettingsFile(file));
  ASSERT_TRUE(engine::Settings().IsPersistent());
  Load("MainScene");
  Frames(1);
  for (int cat = 0; cat < ShopManager::kCatCount; ++cat)
    EXPECT_EQ(shop().IsOwned(cat), cat == 0 || cat == 3) << cat;
  EXPECT_EQ(engine::Settings().GetInt(game::kLegacyPointsKey), 0);
  engine::InstallSettings(nullptr);  // before the folder goes
}

TEST_F(ShopTest, TheStoredCatsAbilityComesWithTheRunsStartOnce) {
  // The hero's maximum hit points in the scene data; five levels of "+10% 체력" raise them by
  // half at load, before the cat's ability.
  constexpr float kSceneMaxHp = 5500;
  // The values are taken after loading and before the start button, so the effects of the load are
  // already in them and the difference that remains is the cat's ability.
  struct Before {
    float damage, critical, exp, gemRadius, maxHp, maxSpeed;
    std::vector<int> projectiles;
  };
  struct Row {
    int cat;
    std::function<void(const Before&, game::Health&)> expect;
  };
  const Row rows[] = {
      {0,
       [](const Before& b, game::Health&) {
         EXPECT_FLOAT_EQ(game::RunModifiers::Current().BonusDamage, b.damage + 0.1f);
       }},
      {1,
       [](const Before& b, game::Health&) {
         // The critical chance grows by a whole 10, where the damage, experience and gem radius
         // bonuses grow by fractions such as 0.1 and 0.25.
         EXPECT_FLOAT_EQ(game::RunModifiers::Current().BonusCriticalChance, b.critical + 10);
       }},
      {2,
       [](const Before& b, game::Health&) {
         EXPECT_FLOAT_EQ(game::RunModifiers::Current().BonusExp, b.exp + 0.25f);
       }},
      {3,
       [this](const Before& b, game::Health&) {
         const auto weapons = scene().FindAll<game::Weapon>();
         // The two lists are compared by index, so they must be equally long and FindAll must give
         // the weapons in the same order before and after the start.
         ASSERT_EQ(weapons.size(), b.projectiles.size());
         for (size_t i = 0; i < weapons.size(); ++i)
           EXPECT_EQ(weapons[i]->NumProjectiles, b.projectiles[i] + 1) << weapons[i]->Name;
       }},
      {4,
       [](const Before&, game::Health& hp) {
         // The legacy makes 5500 into 8250 at load and the ability makes that 12375, which is 2.25
         // x 5500. Adding the two halves would give only 11000. The current hit points must rise
         // along with the maximum.
         EXPECT_FLOAT_EQ(hp.maxHp, 2.25f * kSceneMaxHp) << "1.5 x the legacy's 1.5";
         EXPECT_FLOAT_EQ(hp.currentHp, hp.maxHp);
       }},
      {5,
       [this](const Before&, game::Health& hp) {
         // This ability sets the maximum instead of scaling it, so the 8250 left by the legacy
         // falls to 1 as well.
         EXPECT_FLOAT_EQ(hp.maxHp, 1);
         EXPECT_FLOAT_EQ(hp.currentHp, 1);
         const int coe = hero().GetBehaviour<game::PlayerMetaData>()->LegacyCoe;
         EXPECT_EQ(coe, 2);
         EXPECT_EQ(game::PlayerMetaData::PointsFor(3, 0, coe), 3) << "no half dropped";
       }},
      {6,
       [](const Before& b, game::Health&) {
         EXPECT_FLOAT_EQ(game::RunModifiers::Current().BonusGemRadius, b.gemRadius + 0.25f);
       }},
      {7,
       [this](const Before& b, game::Health&) {
         // The speed is multiplied, so it is compared with a product, where the run bonuses are
         // compared with sums.
         EXPECT_FLOAT_EQ(hero().GetBehaviour<game::CharacterController>()->MaxSpeed,
                         b.maxSpeed * 1.25f);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cat);
    engine::InstallSettings(std::make_unique<testing_support::SavingStore>());
    // Each row starts from cleared bonuses and a new store, or the previous cat's ability would
    // add to this one's. This has to come before Begin, because loading applies the stored legacy.
    testing_support::ResetRunBonuses();
    engine::Settings().SetInt(game::kCatIndexKey, row.cat);
    engine::Settings().SetInt("+10% 체력", 5);
    // The cat is stored both as the choice and as owned, the state a player has after choosing it
    // in the shop.
    Begin(0, {row.cat});
    game::Health& hp = *hero().GetBehaviour<game::Health>();
    Before before{game::RunModifiers::Current().BonusDamage,
                  game::RunModifiers::Current().BonusCriticalChance,
                  game::RunModifiers::Current().BonusExp,
                  game::RunModifiers::Current().BonusGemRadius,
                  hp.maxHp,
                  hero().GetBehaviour<game::CharacterController>()->MaxSpeed,
                  {}};
    for (const game::Weapon* w : scene().FindAll<game::Weapon>())
      before.projectiles.push_back(w->NumProjectiles);
    engine::LogCapture log;
    // The start button is what triggers the ability. The exact sums that follow also fail if it is
    // applied twice: cat 0 would then add 0.2 instead of 0.1.
    Click("StartButton");
    EXPECT_TRUE(log.Contains("ability catIndex : " + std::to_string(row.cat)));
    row.expect(before, hp);
  }
}

TEST_F(ShopTest, ClosingStoresThePointedCatCancellingKeepsTheStoredOne) {
  for (const char* control : {"ShopCancelButton", "ShopChooseButton"}) {
    SCOPED_TRACE(control);
    const bool chosen = std::string(control) == "ShopChooseButton";
    engine::InstallSettings(std::make_unique<testing_support::SavingStore>());
    testing_support::ResetRunBonuses();
    // Cat 2 is owned but no choice is stored, so the cat to fall back on is 0. That makes a
    // cancelled visit and a confirmed one end with different cats.
    Begin(0, {2});
    PointAt(2);
    EXPECT_EQ(shop().catIndex, 2) << "an owned cat pointed at is the shop's choice";
    const float damage = game::RunModifiers::Current().BonusDamage;
    const float exp = game::RunModifiers::Current().BonusExp;
    Click(control);
    EXPECT_FALSE(dialog().IsShown());
    EXPECT_TRUE(game::DialogManager::Instance().WaitGame->ActiveSelf());
    // The default of -1 shows that cancelling writes nothing at all, not even the cat 0 it returns
    // to.
    EXPECT_EQ(engine::Settings().GetInt(game::kCatIndexKey, -1), chosen ? 2 : -1);
    EXPECT_EQ(shop().catIndex, chosen ? 2 : 0);
    EXPECT_EQ(HeroLook(), shop().catImage[chosen ? 2 : 0]) << "the hero shows the cat it plays";
    EXPECT_FLOAT_EQ(game::RunModifiers::Current().BonusExp, exp) << "no ability before the run";
    engine::LogCapture log;
    Click("StartButton");
    EXPECT_TRUE(log.Contains(chosen ? "ability catIndex : 2" : "ability catIndex : 0"));
    // Each outcome is checked on both bonuses: cat 2 adds 0.25 experience and leaves the damage
    // alone, cat 0 adds 0.1 damage and leaves the experience alone. An ability from the wrong cat,
    // or from both, fails one of the two.
    EXPECT_FLOAT_EQ(game::RunModifiers::Current().BonusExp, chosen ? exp + 0.25f : exp);
    EXPECT_FLOAT_EQ(game::RunModifiers::Current().BonusDamage, chosen ? damage : damage + 0.1f);
  }
}

TEST_F(ShopTest, OpeningTheShopShowsTheStoredCatWithItsDotEnlargedAndBrown) {
  engine::Settings().SetInt(game::kCatIndexKey, 5);
  Begin(0, {5});
  engine::LogCapture log;
  Click("ShopButton");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"5", "5"}));
  Frames(2);
  EXPECT_FALSE(game::DialogManager::Instance().WaitGame->ActiveSelf());
  engine::ScrollView& view = *carousel().scrollRect;
  // Each cat takes up 1000 units of the content, which moves left as the index grows: cat 5 lies
  // at -5 x 1000.
  EXPECT_FLOAT_EQ(view.content->anchoredPosition.x, -5000);
  // Eight cats are seven steps apart from first to last, so cat 5 lies at 5/7 of the way, about
  // 0.714.
  EXPECT_NEAR(view.HorizontalNormalizedPosition(), 5.0f / 7, 1e-5f);
  EXPECT_EQ(carousel().target, 5);
  EXPECT_EQ(shop().btnNumber, 5);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const engine::SceneObject& dot = *carousel().circleContents[static_cast<size_t>(k)];
    // The dot of the cat pointed at is 1.6 times the size of the others, 0.6 x 1.6 = 0.96. The
    // loop visits all eight, so a second enlarged or brown dot would fail.
    EXPECT_FLOAT_EQ(dot.LocalScale().x, k == 5 ? 0.96f : 0.6f);
    EXPECT_EQ(dot.GetBehaviour<engine::Image>()->sprite,
              k == 5 ? dialog().BrownNote : dialog().WhiteNote);
    EXPECT_EQ(scene().Find("CatImage " + std::to_string(k))->GetBehaviour<engine::Image>()->sprite,
              shop().catImage[static_cast<size_t>(k)]);
    EXPECT_EQ(shop().catInfoText[static_cast<size_t>(k)]->text, ShopManager::CatInfo(k));
  }
  EXPECT_EQ(ShopManager::CatInfo(5), "+100% 포인트 / 1 체력");
  EXPECT_TRUE(Showing("ShopChooseButton"));
  EXPECT_FALSE(Showing("ShopBuyButton"));
}

}  // namespace
