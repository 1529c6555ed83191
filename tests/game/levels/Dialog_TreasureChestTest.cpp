// The weapon choice on the real scene: what a row shows, taking through the row's button, the
// chest page, a page replaced by a level-up, the "Helix" rule and what a passive item's card
// announces before it is owned.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/Health.h"
#include "game/core/RunModifiers.h"
#include "game/core/TimeManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/meta/LegacyManager.h"
#include "game/meta/ShopManager.h"
#include "game/weapons/Weapon.h"
#include "tests/support/StartedRun.h"

namespace {

using game::Dialog_TreasureChest;
using game::Weapon;
using Mode = Weapon::TARGETTING;

// Checks what the weapon choice offers, shows and does when an offer is taken. The level label is
// tested on bare weapons, while the other tests open a page with a fixed list or by a level-up,
// then take an offer by button or by index. They follow an offer from the list through its row on
// the page into the inventory, and check that the game is held or let go along the way. The last
// part compares a passive item's card with a table of readings taken before and after its first
// gain.
TEST(OfferLevelLabelTest, MaxWhereTakingItWouldReachTheTop) {
  struct Row {
    Mode mode;
    int level;
    const char* label;
  };
  // The label names the level that taking would give, so 19 reads as 20. Weapons that fire show
  // the maximum from level 20 on and passive ones from level 10, and both keep showing it beyond
  // that.
  const Row rows[] = {{Mode::NEAREST, 0, "Lv. 1"},    {Mode::NEAREST, 19, "Lv. 20"},
                      {Mode::NEAREST, 20, "Lv. Max"}, {Mode::LASER, 21, "Lv. Max"},
                      {Mode::PASSIVE, 0, "Lv. 1"},    {Mode::PASSIVE, 9, "Lv. 10"},
                      {Mode::PASSIVE, 10, "Lv. Max"}, {Mode::PASSIVE, 15, "Lv. Max"}};
  for (const Row& r : rows) {
    Weapon w;
    w.targetting = r.mode;
    w.Level = r.level;
    EXPECT_EQ(Dialog_TreasureChest::LevelLabel(w), r.label) << r.level;
  }
}

class ChoiceTest : public testing_support::StartedRun {
 protected:
  // The name must belong to a weapon in the scene, as the result is dereferenced without a check.
  Weapon& Named(const std::string& name) { return *Weapon::GetWeaponByName(name); }
  // The order of the names is the order of the rows, so the index given to TakeWeapon counts along
  // this list.
  std::vector<engine::Ref<Weapon>> List(std::initializer_list<const char*> names) {
    std::vector<engine::Ref<Weapon>> list;
    for (const char* n : names) list.emplace_back(&Named(n));
    return list;
  }
  // The page must be a valid index into Pages, as it is not checked here.
  bool PageShown(int page) { return dialog().Pages[static_cast<size_t>(page)]->ActiveSelf(); }
};

TEST_F(ChoiceTest, EachRowShowsItsOfferAndItsButtonTakesItAndResumesPlay) {
  ASSERT_TRUE(PageShown(Dialog_TreasureChest::kLevelUpPage));
  EXPECT_FALSE(PageShown(Dialog_TreasureChest::kChestPage));
  for (size_t row = 0; row < 3; ++row) {
    const Weapon& w = *dialog().wList[row];
    EXPECT_EQ(dialog().WeaponName[row]->text, w.KoreanName);
    EXPECT_EQ(dialog().WeaponIcon[row]->sprite, w.UI_Icon);
    EXPECT_EQ(dialog().WeaponInfo[row]->text, w.InfoText());
    EXPECT_EQ(dialog().WeaponLevel[row]->text, "Lv. 1");
  }
  // The weapon is remembered before the click, so the later checks do not depend on what the
  // dialog's list holds afterwards.
  engine::Ref<Weapon> second = dialog().wList[1];
  Click("LevelUpOffer1");
  EXPECT_TRUE(inventory().HasWeapon(*second));
  EXPECT_EQ(second->Level, 1);
  EXPECT_FALSE(game::TimeManager::IsPaused());
  EXPECT_FALSE(dialog().IsOpen());
  EXPECT_EQ(scene().Find("LevelUpOffer1"), nullptr) << "the page is hidden";
}

TEST_F(ChoiceTest, AFiringWeaponReadsMaxAtLevelTwentyAndIsStillOfferedPastIt) {
  Weapon& sword = Named("Sword");
  // Settles the choice that the run starts with before the test opens its own.
  dialog().TakeWeapon(0);
  inventory().GainWeapon(sword);
  sword.Level = 20;
  dialog().LevelPopup(List({"Sword", "Coin", "Blaze"}));
  EXPECT_EQ(dialog().WeaponLevel[0]->text, "Lv. Max");
  // "Lv. Max" is only a label: taking the offer still raises the level from 20 to 21.
  dialog().TakeWeapon(0);
  EXPECT_EQ(sword.Level, 21);
  dialog().LevelPopup(List({"Sword", "Coin", "Blaze"}));
  EXPECT_EQ(dialog().WeaponLevel[0]->text, "Lv. Max");
}

TEST_F(ChoiceTest, OfferingHelixDressesItAsTheChosenCatTakenOrNot) {
  game::ShopManager& shop = game::ShopManager::Instance();
  shop.catIndex = 4;
  Weapon& helix = Named("Helix");
  // The checks follow without a frame in between, so the new picture has to be set while the page
  // opens.
  dialog().LevelPopup(List({"Coin", "Helix", "Blaze"}));
  const engine::Sprite* cat = shop.catImage[4];
  EXPECT_EQ(helix.UI_Icon, cat);
  EXPECT_EQ(dialog().WeaponIcon[1]->sprite, cat);
  // The picture is changed on the projectile's template, on its first child.
  engine::SceneObject& projectile = *helix.ProjectileTemplates[0];
  EXPECT_EQ(projectile.Child(0).GetBehaviour<engine::SpriteRenderer>()->GetSprite(), cat);
  // Index 0 is Coin, so Helix was only offered.
  dialog().TakeWeapon(0);
  EXPECT_FALSE(inventory().HasWeapon(helix));
  EXPECT_EQ(helix.UI_Icon, cat) << "not taken, still dressed";
}

TEST_F(ChoiceTest, TheChestPageShowsOneOfferAndTakingDestroysItsChestOnce) {
  dialog().TakeWeapon(0);
  // An empty object serves as the chest; the reference shows when it is destroyed.
  engine::Ref<engine::SceneObject> chest = &scene().CreateObject("Chest");
  game::DialogManager::Instance().DoDialog_TreasureChest(chest.Get(), List({"Boomerang"}));
  EXPECT_TRUE(game::TimeManager::IsPaused());
  EXPECT_TRUE(PageShown(Dialog_TreasureChest::kChestPage));
  EXPECT_FALSE(PageShown(Dialog_TreasureChest::kLevelUpPage));
  EXPECT_EQ(dialog().WeaponName[Dialog_TreasureChest::kChestRow]->text,
            Named("Boomerang").KoreanName);
  EXPECT_EQ(dialog().weaponChestList.size(), 1u);
  Click("ChestOffer");
  EXPECT_TRUE(inventory().HasWeapon(Named("Boomerang")));
  // The destruction takes effect only after a frame, so the reference is checked after it.
  Frames(1);
  EXPECT_FALSE(chest) << "the chest goes with its weapon";

  // A later level-up page leaves the field as it is, naming a chest that is already gone.
  dialog().LevelPopup(List({"Coin", "Helix", "Blaze"}));
  dialog().TakeWeapon(2);
  Frames(1);
  EXPECT_TRUE(inventory().HasWeapon(Named("Blaze")));
  // The old reference reads as empty, so the second taking had no chest left to destroy.
  EXPECT_FALSE(dialog().treasureChestGO);
}

TEST_F(ChoiceTest, ALevelUpOverAChestPageWinsAndTakingFromItDestroysThatChestUnopened) {
  dialog().TakeWeapon(0);
  engine::Ref<engine::SceneObject> chest = &scene().CreateObject("Chest");
  dialog().Popup(chest.Get(), List({"Boomerang"}));
  // The level check also runs while the chest page holds the game, so the level-up arrives behind
  // it and replaces the page.
  levels().exp = levels().levelUpExp;
  Frames(2);  // behind the chest page, paused
  ASSERT_TRUE(PageShown(Dialog_TreasureChest::kLevelUpPage));
  EXPECT_FALSE(PageShown(Dialog_TreasureChest::kChestPage));
  engine::Ref<Weapon> offer = dialog().wList[0];
  dialog().TakeWeapon(0);
  Frames(1);
  EXPECT_TRUE(inventory().HasWeapon(*offer));
  // The chest is destroyed although the weapon taken came from the level-up page.
  EXPECT_FALSE(chest);
  // The level-up draws its own offers, and Boomerang may be among them; only a different weapon
  // proves that the chest's own was not gained.
  if (offer->Name != "Boomerang") {
    EXPECT_FALSE(inventory().HasWeapon(Named("Boomerang"))) << "the chest's weapon is lost";
  }
}

TEST_F(ChoiceTest, GoToPageShowsOnlyThatPageAndCloseHidesBothAndResumes) {
  dialog().GoToPage(1);
  EXPECT_EQ(dialog().activePage, 1);
  EXPECT_FALSE(PageShown(0));
  EXPECT_TRUE(PageShown(1));
  // No page has index 7: both are hidden, and the number is still kept as the active page.
  dialog().GoToPage(7);
  EXPECT_FALSE(PageShown(0));
  EXPECT_FALSE(PageShown(1));
  EXPECT_EQ(dialog().activePage, 7);
  // Returns to a real page, so that Close has something to hide.
  dialog().GoToPage(0);
  dialog().Close();
  EXPECT_FALSE(dialog().IsOpen());
  EXPECT_FALSE(game::TimeManager::IsPaused());
  EXPECT_TRUE(dialog().Object().ActiveSelf()) << "the dialog's own object stays";
}

// The values a passive item's first gain may move, each read as a number.
struct Gauge {
  const char* what;
  // A plain function pointer, which a lambda without captures converts to. It reads the live value
  // at each call, so the same table serves for before and after.
  double (*read)();
};
// Looks the hero up on each call, so no pointer is kept from one test's scene to the next.
game::Health& Hero() { return *game::EnemyTarget::Instance().GetBehaviour<game::Health>(); }
using game::LegacyManager;
// Four of these are moved by no case below: maximum health, critical damage, experience and sword
// hits. They are here to catch a gain that changes something its card does not mention.
const Gauge kGauges[] = {
    {"hero hp", [] { return double(Hero().currentHp); }},
    {"hero max hp", [] { return double(Hero().maxHp); }},
    {"damage bonus", [] { return double(game::RunModifiers::Current().BonusDamage); }},
    {"critical chance bonus",
     [] { return double(game::RunModifiers::Current().BonusCriticalChance); }},
    {"critical damage bonus",
     [] { return double(game::RunModifiers::Current().BonusCriticalDamage); }},
    {"gem radius bonus", [] { return double(game::RunModifiers::Current().BonusGemRadius); }},
    {"exp bonus", [] { return double(game::RunModifiers::Current().BonusExp); }},
    {"projectile speed bonus",
     [] { return double(game::RunModifiers::Current().BonusProjectileSpeed); }},
    {"sword hits", [] { return double(Weapon::GetWeaponByName("Sword")->NumHits); }},
};

// Each passive record of the scene, offered before it is owned, announces on its card the gain
// that taking it makes: that one value moves, and no other.
TEST_F(ChoiceTest, APassiveCardBeforeTheFirstGainAnnouncesWhatThatGainDoes) {
  struct Case {
    const char* name;
    const char* card;
    const char* moves;  // the gauge the gain moves: to before * times + plus
    double times, plus;
  };
  // The expected value is before * times + plus. Heart takes 300 to 300 * 1 + 300 = 600, while
  // Projectile multiplies the bonus by 1.1 and adds nothing.
  const Case cases[] = {{"Heart", "체력 회복", "hero hp", 1, 300},
                        {"Damage", "+30% 공격력", "damage bonus", 1, 0.3},
                        {"Critical", "+5% 치명타 확률", "critical chance bonus", 1, 5},
                        {"Magnet", "+20% 획득 반경", "gem radius bonus", 1, 0.2},
                        {"Projectile", "+10% 투사체 속도", "projectile speed bonus", 1.1, 0}};
  dialog().Close();  // the start choice owns nothing
  Hero().maxHp = 900;
  Hero().currentHp = 300;  // Heart heals a third of the maximum
  size_t passives = 0;
  // Counts the weapons that do not fire, so a new passive item in the scene fails the test until
  // it gets a case.
  for (Weapon* w : scene().FindAll<Weapon>()) passives += w->IsFiring() ? 0 : 1;
  EXPECT_EQ(passives, std::size(cases)) << "every passive record of the scene has a case";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Weapon& item = Named(c.name);
    ASSERT_FALSE(item.IsFiring());
    ASSERT_EQ(item.Level, 0);
    dialog().LevelPopup(List({c.name}));
    EXPECT_EQ(dialog().WeaponInfo[0]->text, c.card);
    std::vector<double> before;
    // Read after the page opens and just before the click, so only the taking is measured. Gains
    // from earlier cases are already part of these values.
    for (const Gauge& g : kGauges) before.push_back(g.read());
    Click("LevelUpOffer0");
    ASSERT_EQ(item.Level, 1);
    for (size_t i = 0; i < std::size(kGauges); ++i) {
      // Comparing as strings matches the text; two char pointers would compare addresses.
      const bool moves = std::string(kGauges[i].what) == c.moves;
      // The bonuses are floats and the expected values doubles, so 0.3 does not match exactly; the
      // tolerance covers that gap.
      EXPECT_NEAR(kGauges[i].read(), moves ? before[i] * c.times + c.plus : before[i], 1e-4)
          << kGauges[i].what;
    }
  }
}

TEST_F(ChoiceTest, AnIndexWithoutAnOfferTakesNothingAndKeepsTheChoiceOpen) {
  engine::LogCapture log;
  // The two indexes lie just outside the three offers, 0 to 2, one on each side. Each is refused
  // with one log line, which makes the two counted below.
  for (int index : {-1, 3}) dialog().TakeWeapon(index);
  EXPECT_TRUE(inventory().EquippedWeapons.empty());
  EXPECT_TRUE(dialog().IsOpen());
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
