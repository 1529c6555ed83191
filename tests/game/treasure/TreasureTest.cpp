// Treasure chests on the real scene: the timer, the mini-boss's chest, the hero's touch opening
// the chest page, the draw, and the arrows at the screen's edge.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "game/combat/Health.h"
#include "game/core/DialogManager.h"
#include "game/core/TimeManager.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/treasure/TreasureArrow.h"
#include "game/treasure/TreasureChest.h"
#include "game/treasure/TreasureSpawnManager.h"
#include "game/weapons/Weapon.h"
#include "tests/support/QuietField.h"

namespace {

using game::TreasureArrow;
using game::TreasureChest;
using game::TreasureSpawnManager;

class TreasureTest : public testing_support::QuietField {
 protected:
  TreasureSpawnManager& chests() { return TreasureSpawnManager::Instance(); }
  // The list is built anew at each call, so an index may mean another chest once one has been
  // removed.
  std::vector<TreasureChest*> Chests() { return scene().FindAll<TreasureChest>(); }
  std::vector<TreasureArrow*> Arrows() { return scene().FindAll<TreasureArrow>(); }
  game::Dialog_TreasureChest& choice() {
    return *game::DialogManager::Instance().Dialog_TreasureChest;
  }
  // The hero steps onto `chest` and the physics meets them.
  void Touch(const TreasureChest& chest) {
    // The touch is made by moving the hero, never the chest, so he stays at the chest's place
    // afterwards.
    hero().SetPosition(chest.Object().Position());
    Frames(3);
  }
};

TEST_F(TreasureTest, TimedChestsComeAfter201SecondsOfPlayThenEvery300) {
  // From 99, the 300 s mark is 201 s of play away.
  chests().timeSinceChest = 99;
  const int before = chests().chestsPlaced;
  Frames(1, 0.02f);
  game::TimeManager::Pause();
  Frames(600);
  game::TimeManager::Unpause();
  // One frame before the pause and 10044 after it make 10045 * 0.02 = 200.9 s, so the timer stands
  // at 299.9. With only 0.1 s to go, any paused time counted would bring the chest early.
  Frames(10044, 0.02f);  // paused frames count nothing: 200.9 s of play in all
  EXPECT_EQ(chests().chestsPlaced, before);
  // Ten frames add 0.2 s and carry the timer past 300.
  Frames(10, 0.02f);
  ASSERT_EQ(chests().chestsPlaced, before + 1);
  const engine::Vec3 at = Chests().back()->Object().Position();
  // A timed chest lands 10 units from the hero, in whatever direction.
  EXPECT_NEAR(std::hypot(at.x - hero().Position().x, at.y - hero().Position().y), 10, 0.05);
  // The timer starts over when the chest comes, about halfway through those ten frames, so only
  // some 0.1 s has gathered since.
  EXPECT_LT(chests().timeSinceChest, 0.2f);
  // Four frames reach 299.98 and bring nothing; two more reach 300.02 and bring the next chest.
  chests().timeSinceChest = 299.9f;
  Frames(4, 0.02f);
  EXPECT_EQ(chests().chestsPlaced, before + 1) << "then every 300 s";
  Frames(2, 0.02f);
  EXPECT_EQ(chests().chestsPlaced, before + 2);
}

TEST_F(TreasureTest, TwoChestsEachWithItsArrowEachOpenOnItsOwnTouchAndTakingOneRemovesIt) {
  game::EnemySpawnManager::Instance().SpawnMiniBoss();
  engine::SceneObject& miniBoss = scene().Find("Enemies")->Child(0);
  miniBoss.SetPosition({40, -25, 0});  // anywhere: its chest falls where it dies
  miniBoss.GetBehaviour<game::Health>()->Die();
  chests().SpawnChest({6, 0});
  Frames(1);
  ASSERT_EQ(Chests().size(), 2u);
  ASSERT_EQ(Arrows().size(), 2u);
  EXPECT_EQ(Chests()[0]->Object().Position(), (engine::Vec3{40, -25, 0}));

  // The later chest is touched first, to show that the page follows the chest touched and not the
  // oldest one.
  Touch(*Chests()[1]);
  ASSERT_TRUE(choice().IsOpen());
  EXPECT_EQ(choice().activePage, game::Dialog_TreasureChest::kChestPage);
  // The page remembers which chest opened it, and taking a weapon removes that one.
  EXPECT_EQ(choice().treasureChestGO.Get(), &Chests()[1]->Object());
  EXPECT_EQ(chests().chestsOpened, 1);
  choice().TakeWeapon(0);
  Frames(2);
  EXPECT_EQ(Chests().size(), 1u);
  EXPECT_EQ(Arrows().size(), 1u) << "an arrow goes with its chest";

  // Only the mini-boss's chest is left, still at index 0.
  Touch(*Chests()[0]);
  EXPECT_TRUE(choice().IsOpen());
  EXPECT_EQ(chests().chestsOpened, 2);
}

// The weapons are built by hand and the chest's pool is set directly, so the scene's own records
// play no part in the draw.
TEST_F(TreasureTest, TheDrawTakesPassivesWithNoWeaponOwnedButNotOneStepFromTheirTop) {
  TreasureChest& chest = scene().CreateObject("chest").AddBehaviour<TreasureChest>();
  game::Weapon sword, magnet, maxed;
  sword.targetting = game::Weapon::TARGETTING::NEAREST;
  magnet.targetting = maxed.targetting = game::Weapon::TARGETTING::PASSIVE;
  // One level below the top is already too high to be drawn.
  maxed.Level = maxed.PassiveLevelMax - 1;
  EXPECT_TRUE(TreasureChest::Qualifies(sword));
  EXPECT_TRUE(TreasureChest::Qualifies(magnet));
  EXPECT_FALSE(TreasureChest::Qualifies(maxed));

  // Two of the three entries do not qualify, so the draw has to pass over them and can only end on
  // the magnet.
  chest.allWeapons = {&maxed, &magnet, &maxed};
  ASSERT_TRUE(chest.RandomItemPopup());
  EXPECT_EQ(chest.weaponHash, std::vector<engine::Ref<game::Weapon>>{&magnet});
  // The second draw still succeeds, but the weapon already in the list is not added twice.
  ASSERT_TRUE(chest.RandomItemPopup()) << "touched again: nothing new can come";
  EXPECT_EQ(chest.weaponHash.size(), 1u);

  // Earlier draws stay in the list from call to call, so it is emptied before the pool with
  // nothing to offer is tried.
  chest.weaponHash.clear();
  chest.allWeapons = {&maxed};
  EXPECT_FALSE(chest.RandomItemPopup()) << "nothing qualifies: no endless draw";
  EXPECT_TRUE(chest.weaponHash.empty());
}

TEST_F(TreasureTest, TheArrowSitsWhereTheLineToItsTargetLeavesTheViewTurnedToIt) {
  chests().SpawnChest({50, 0});
  Frames(1);
  TreasureArrow& arrow = *Arrows().at(0);
  const engine::ViewRect view = engine::Camera::Main()->ViewRectangle();
  const engine::Vec3 at = arrow.Object().Position();
  // The chest lies straight to the right, so the line leaves through the right edge at the hero's
  // own height, with no turn.
  EXPECT_NEAR(at.x, view.max.x, 1e-3);
  EXPECT_NEAR(at.y, hero().Position().y, 1e-3);
  EXPECT_NEAR(arrow.Object().Rotation(), 0, 1e-3);

  // Straight below and beyond the view: the arrow sits on the bottom edge, turned to -90 degrees.
  chests().SpawnChest({hero().Position().x, hero().Position().y - 40});
  Frames(1);
  EXPECT_NEAR(Arrows().at(1)->Object().Position().y, view.min.y, 0.05);
  EXPECT_NEAR(Arrows().at(1)->Object().Rotation(), -90, 1e-3);
}

TEST_F(TreasureTest, WithTheHeroOnItsTargetTheArrowGoesToTheOriginAndPointsFromThere) {
  std::array<engine::Plane, 6> sides = engine::Camera::Main()->ViewPlanes();
  const engine::Vec3 spot{3, 4, 0};
  // With both ends at the same spot the line has no direction and meets no edge; the answer is
  // then the zero vector.
  EXPECT_EQ(TreasureArrow::EdgePoint(sides, spot, spot), (engine::Vec3{}));

  chests().SpawnChest({3, 4});
  hero().SetPosition({3, 4, 0});
  chests().Object().SetActive(false);  // no timed chest to get in the way
  Frames(1);
  const TreasureArrow& arrow = *Arrows().at(0);
  EXPECT_EQ(arrow.Object().Position(), (engine::Vec3{}));
  // From the origin to (3, 4) the angle is atan2(4, 3), about 0.927 radians; 57.29578 turns it
  // into the 53.13 degrees that Rotation gives.
  EXPECT_NEAR(arrow.Object().Rotation(), std::atan2(4.0f, 3.0f) * 57.29578f, 1e-3);
}

}  // namespace
