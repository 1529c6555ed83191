// Relics on the real scene: the table, the grade roll, what a pick-up does to every weapon
// record, the hat's cooldown floor, the reveal, the worn slot and the relic row.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/Health.h"
#include "game/core/DialogManager.h"
#include "game/core/TimeManager.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/levels/LevelManager.h"
#include "game/relics/Dialog_Relic.h"
#include "game/relics/Relic.h"
#include "game/relics/RelicManager.h"
#include "game/relics/UI_Relic.h"
#include "game/treasure/TreasureArrow.h"
#include "game/weapons/Weapon.h"
#include "tests/support/QuietField.h"

namespace {

using game::RELICGRADE;
using game::RelicManager;

// Follows relics from their fixed data to their effect in play. The plain tests check the row
// lookup and the grade roll without a scene; the fixture's tests then drop relics, apply them to
// the weapon records and watch the reveal dialog, the worn slot, the icon row and the pause. Where
// exact numbers matter, the fixture overwrites the grade of a dropped relic, while the boss test
// leaves it to chance and looks up the expected row from what was picked.
TEST(RelicTable, TwelveRowsOfNamesInfoTextsSlotsAndPictures) {
  struct Row {
    int kind;
    RELICGRADE grade;
    const char* name;
    const char* info;
    // The slot is an index among the children of the hero's first child, and the picture an index
    // for UI_Relic::Picture, as the boss test uses them.
    int slot, picture;
  };
  // Pictures count up as kind * 3 + the grade's place: the epic hat is 3 * 3 + 1 = 10. The slot
  // depends on the kind alone and does not follow its order: kind 0 wears slot 2 and kind 2 wears
  // slot 0.
  const Row rows[] = {
      {0, RELICGRADE::RARE, "레어 리본", "+ 20% 공격력 ", 2, 0},
      {0, RELICGRADE::EPIC, "에픽 리본", "+ 30% 공격력 ", 2, 1},
      {0, RELICGRADE::LEGENDARY, "전설 리본", "+ 50% 공격력 ", 2, 2},
      {1, RELICGRADE::RARE, "레어 신발", "+ 10% 크기", 1, 3},
      {1, RELICGRADE::EPIC, "에픽 신발", "+ 15% 크기", 1, 4},
      {1, RELICGRADE::LEGENDARY, "전설 신발", "+ 25% 크기", 1, 5},
      {2, RELICGRADE::RARE, "레어 풍선", "+1 투사체", 0, 6},
      {2, RELICGRADE::EPIC, "에픽 풍선", "+2 투사체", 0, 7},
      {2, RELICGRADE::LEGENDARY, "전설 풍선", "+3 투사체", 0, 8},
      {3, RELICGRADE::RARE, "레어 모자", "- 4% 쿨타임", 3, 9},
      {3, RELICGRADE::EPIC, "에픽 모자", "- 6% 쿨타임", 3, 10},
      {3, RELICGRADE::LEGENDARY, "전설 모자", "- 10% 쿨타임", 3, 11},
  };
  for (const Row& r : rows) {
    const auto row = game::RelicRowOf(r.kind, r.grade, game::GradeCoefficient(r.grade));
    // Stops the test on an empty result, which the lines below would otherwise dereference.
    ASSERT_TRUE(row) << r.name;
    EXPECT_STREQ(row->name, r.name);
    EXPECT_EQ(row->info, r.info);
    EXPECT_EQ(row->wearSlot, r.slot) << r.name;
    EXPECT_EQ(row->picture, r.picture) << r.name;
  }
  // Kind 4 is one past the hat, the last kind, and has to give an empty result.
  EXPECT_FALSE(game::RelicRowOf(4, RELICGRADE::RARE, 2));
  EXPECT_EQ(game::BalloonProjectiles(4), 0);
}

TEST(RelicGrade, RollsGiveRareBelow65EpicBelow95AndLegendaryAbove) {
  EXPECT_EQ(RelicManager::GradeIndexForRoll(0), 0);
  EXPECT_EQ(RelicManager::GradeIndexForRoll(0.6499f), 0);
  // Each bound belongs to the higher grade: 0.65 itself is already epic and 0.95 already
  // legendary, which leaves shares of 65, 30 and 5 percent.
  EXPECT_EQ(RelicManager::GradeIndexForRoll(0.65f), 1);
  EXPECT_EQ(RelicManager::GradeIndexForRoll(0.9499f), 1);
  EXPECT_EQ(RelicManager::GradeIndexForRoll(0.95f), 2);
  // A roll of exactly 1 must still give the last index, not one past it.
  EXPECT_EQ(RelicManager::GradeIndexForRoll(1), 2);
}

class RelicTest : public testing_support::QuietField {
 protected:
  RelicManager& relics() { return RelicManager::Instance(); }
  game::Dialog_Relic& reveal() { return *game::DialogManager::Instance().Dialog_Relic; }
  std::vector<game::Weapon*> Weapons() { return scene().FindAll<game::Weapon>(); }
  // A relic of `grade` dropped at `at`.
  game::Relic& Drop(RELICGRADE grade, engine::Vec2 at = {3, 0}) {
    relics().SpawnRelic(at);
    game::Relic& relic = *relics().relic;
    // The relic stores grade and coefficient separately, so both are replaced together; changing
    // one alone would leave a relic whose name and strength disagree.
    relic.relicGrade = grade;
    relic.gradeCoefficient = game::GradeCoefficient(grade);
    return relic;
  }
  // Applies a relic of `kind` and `grade` to every weapon record, as a pick-up does.
  void Apply(int kind, RELICGRADE grade) { relics().ApplyRelic(Drop(grade).Object(), kind); }
};

TEST_F(RelicTest, BonusesReachEveryWeaponRecordAndStack) {
  struct Start {
    int projectiles;
    float cooldown, damage, scale;
  };
  // Fetched once and kept, so that index i means the same weapon here and in the starting values.
  const std::vector<game::Weapon*> weapons = Weapons();
  std::vector<Start> start;
  for (const game::Weapon* w : weapons)
    start.push_back({w->NumProjectiles, w->Cooldown, w->Damage, w->Scale});
  // Each epic balloon adds 2 projectiles, so two of them make the + 4 expected below.
  Apply(game::kBalloon, RELICGRADE::EPIC);
  Apply(game::kBalloon, RELICGRADE::EPIC);
  for (size_t i = 0; i < weapons.size(); ++i)
    EXPECT_EQ(weapons[i]->NumProjectiles, start[i].projectiles + 4) << weapons[i]->Name;

  // Hats multiply: three legendary ones leave 0.9 * 0.9 * 0.9 = 0.729 of the cooldown, not the 0.7
  // that adding up would give. This needs every weapon to stay above the cooldown floor through
  // all three, since a hat that meets the floor stops early, as the next test shows.
  for (int n = 0; n < 3; ++n) Apply(game::kHat, RELICGRADE::LEGENDARY);
  for (size_t i = 0; i < weapons.size(); ++i)
    EXPECT_NEAR(weapons[i]->Cooldown, start[i].cooldown * 0.729f, 1e-5) << weapons[i]->Name;

  Apply(game::kRibbon, RELICGRADE::RARE);
  Apply(game::kShoes, RELICGRADE::LEGENDARY);
  for (size_t i = 0; i < weapons.size(); ++i) {
    EXPECT_NEAR(weapons[i]->Damage, start[i].damage * 1.2f, 1e-4) << weapons[i]->Name;
    EXPECT_NEAR(weapons[i]->Scale, start[i].scale * 1.25f, 1e-5) << weapons[i]->Name;
  }
}

TEST_F(RelicTest, AHatMeetingTheCooldownFloorEndsThePickUpThere) {
  const std::vector<game::Weapon*> weapons = Weapons();
  // Three are needed: one before the fast weapon, the fast one, and one after it. The test also
  // relies on FindAll listing them in the order in which the hat is applied.
  ASSERT_GE(weapons.size(), 3u);
  // Half the 0.1 floor, so a hat is bound to stop at this weapon.
  weapons[1]->Cooldown = 0.05f;
  const float first = weapons[0]->Cooldown, third = weapons[2]->Cooldown;
  const size_t icons = scene().Find("RelicContent")->ChildCount();
  engine::LogCapture log;
  Apply(game::kHat, RELICGRADE::RARE);
  // The weapon ahead of the fast one keeps its 4% cut; nothing is rolled back when the pick-up
  // ends early.
  EXPECT_NEAR(weapons[0]->Cooldown, first * 0.96f, 1e-6);
  EXPECT_EQ(weapons[2]->Cooldown, third) << "weapons after the fast one keep theirs";
  EXPECT_TRUE(log.Contains("Cooldown < 0.1!"));
  EXPECT_FALSE(log.Contains("Relic Cooldown down"));
  EXPECT_EQ(scene().Find("RelicContent")->ChildCount(), icons) << "no reveal texts, no icon";
}

TEST_F(RelicTest, ABossFallsIntoARelicWhoseTouchRevealsItDressesTheHeroAndAddsAnIcon) {
  game::EnemySpawnManager::Instance().SpawnBoss();
  // Taking the first child relies on the field holding no other enemy.
  engine::SceneObject& boss = scene().Find("Enemies")->Child(0);
  boss.SetPosition({4, 1, 0});
  engine::LogCapture log;
  boss.GetBehaviour<game::Health>()->Die();
  Frames(1);
  EXPECT_TRUE(log.Contains("Relic Chance : "));
  EXPECT_TRUE(log.Contains(" RandomInt :  "));
  // Guards the [0] on the next line, and shows that the boss left exactly one relic.
  ASSERT_EQ(scene().FindAll<game::Relic>().size(), 1u);
  game::Relic& relic = *scene().FindAll<game::Relic>()[0];
  EXPECT_EQ(relic.Object().Position(), (engine::Vec3{4, 1, 0}));
  EXPECT_EQ(scene().FindAll<game::TreasureArrow>().size(), 1u);

  // Placing the hero on the relic is the touch; the frames after it let the contact be noticed.
  hero().SetPosition(relic.Object().Position());
  Frames(3);
  ASSERT_TRUE(reveal().IsShown());
  EXPECT_TRUE(game::TimeManager::IsPaused());
  EXPECT_TRUE(scene().FindAll<game::Relic>().empty());
  // The relic object is gone by now, so `relic` must not be used any more. The record in `picked`
  // is what remains of its kind and grade.
  ASSERT_EQ(relics().picked.size(), 1u);
  const auto row = game::RelicRowOf(relics().picked[0].kind, relics().picked[0].grade,
                                    game::GradeCoefficient(relics().picked[0].grade));
  game::UI_Relic& ui = game::UI_Relic::Instance();
  EXPECT_EQ(ui.txtRelicName->text, row->name);
  EXPECT_EQ(ui.txtRelicInfo->text, row->info);
  EXPECT_EQ(ui.RelicImage->sprite, ui.Picture(row->picture));
  // Two null pictures would also pass as equal in the line above, so the picture itself has to
  // exist.
  ASSERT_NE(ui.Picture(row->picture), nullptr);
  engine::SceneObject& slot = hero().Child(0).Child(static_cast<size_t>(row->wearSlot));
  EXPECT_TRUE(slot.ActiveSelf());
  EXPECT_EQ(slot.GetBehaviour<engine::SpriteRenderer>()->GetSprite(), ui.Picture(row->picture));
  EXPECT_EQ(scene().Find("RelicContent")->ChildCount(), 1u);
  EXPECT_TRUE(
      log.Contains(std::string(game::GradeName(relics().picked[0].grade)) + " Coefficient "));

  reveal().Close();
  EXPECT_FALSE(game::TimeManager::IsPaused());
  EXPECT_FALSE(reveal().IsShown());
  // The arrow is only checked after the reveal has closed and play has run on for two frames.
  Frames(2);
  EXPECT_TRUE(scene().FindAll<game::TreasureArrow>().empty()) << "the arrow went with it";
}

// A relic touched in the frame a level-up comes opens its reveal and the weapon choice together
// (a long bot soak met it at level 96). Closing either must leave the game paused behind the
// other, whichever goes first; play resumes once both are closed.
TEST_F(RelicTest, ARevealAndAWeaponChoiceOpenTogetherHoldThePauseUntilBothClose) {
  game::Dialog_TreasureChest& choice = *game::DialogManager::Instance().Dialog_TreasureChest;
  for (const bool revealFirst : {true, false}) {
    SCOPED_TRACE(revealFirst ? "the reveal closed first" : "the choice closed first");
    // No frame runs between the level-up and the reveal, so both open within the same one.
    game::LevelManager::Instance().LevelUp();
    reveal().Popup(Drop(RELICGRADE::RARE).Object());
    ASSERT_TRUE(choice.IsOpen() && reveal().IsShown());
    // Both are std::function because the conditional below needs one common type, and two lambdas
    // never share theirs.
    const std::function<void()> closeReveal = [&] { reveal().Close(); };
    const std::function<void()> closeChoice = [&] { choice.TakeWeapon(0); };
    (revealFirst ? closeReveal : closeChoice)();
    EXPECT_TRUE(game::TimeManager::IsPaused());
    // Only the dialog closed first may be gone: with the reveal first, the choice is still open
    // and the reveal hidden, and the other way round in the second pass.
    EXPECT_EQ(choice.IsOpen(), revealFirst);
    EXPECT_EQ(reveal().IsShown(), !revealFirst);
    (revealFirst ? closeChoice : closeReveal)();
    EXPECT_FALSE(game::TimeManager::IsPaused());
    EXPECT_FALSE(choice.IsOpen() || reveal().IsShown());
    // Lets a frame pass with everything closed before the second order opens both again.
    Frames(1);
  }
}

}  // namespace
