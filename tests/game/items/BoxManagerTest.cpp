// Supply boxes and items on the real scene: the item roll, boxes on their timer and circle,
// breaking a box, picking items up, the heart, the egg blast and the watermelon's pull.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Health.h"
#include "game/core/TimeManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/Targettable.h"
#include "game/items/Box.h"
#include "game/items/BoxManager.h"
#include "game/meta/PlayerMetaData.h"
#include "game/pools/ObjectPoolManager.h"
#include "tests/support/QuietField.h"

namespace {

using game::BoxManager;
using game::Health;

// Checks the rules of supply boxes and their items, from the draw of an item to what it does to
// the hero and the foes. The table of rolls is tested alone, without a scene; the other tests run
// on a prepared field, where helpers place templates and find objects by tag. Contacts are counted
// by a small probe added to the objects concerned. Timed effects are checked by stepping frames up
// to just before and just past the expected moment.
TEST(ItemRollTest, EveryRollGivesAKindAndThirtyFiveGivesTheHeart) {
  struct Row {
    int roll;
    BoxManager::ITEMNUM kind;
  };
  // The rows sit on both sides of each change of kind: 35 is the last heart, 36 the first
  // watermelon, 69 the last one and 70 the first egg. With unbroken bands that gives 36, 34 and 30
  // rolls out of a hundred.
  const Row rows[] = {{0, BoxManager::HEART},       {34, BoxManager::HEART},
                      {35, BoxManager::HEART},      {36, BoxManager::WATERMELON},
                      {69, BoxManager::WATERMELON}, {70, BoxManager::EGG},
                      {99, BoxManager::EGG}};
  for (const Row& r : rows) EXPECT_EQ(BoxManager::ItemForRoll(r.roll), r.kind) << r.roll;
}

// Counts the contacts its object begins with objects tagged "Box".
class BoxContactProbe : public engine::Behaviour {
 public:
  int triggers = 0, solids = 0;
  // The bool adds 1 for a box and 0 for anything else. Only the start of a contact counts, so an
  // overlap that lasts several frames is counted once.
  void OnTriggerBegin(const engine::Contact& c) override { triggers += IsBox(c); }
  void OnSolidBegin(const engine::Contact& c) override { solids += IsBox(c); }

 private:
  static bool IsBox(const engine::Contact& c) {
    // The other object may be null, so it is tested before its tag is read.
    return c.otherObject && c.otherObject->CompareTag("Box");
  }
};

class BoxManagerTest : public testing_support::QuietField {
 protected:
  BoxManager& boxes() { return BoxManager::Instance(); }
  Health& heroHealth() { return *hero().GetBehaviour<Health>(); }

  // Walks the behaviours, so an object with several of them turns up several times. Comparing with
  // the last one found drops the repeats as long as an object's behaviours follow each other.
  // Objects already marked for destruction are left out.
  std::vector<engine::SceneObject*> Tagged(const char* tag) {
    std::vector<engine::SceneObject*> found;
    for (auto* h : scene().FindAll<engine::Behaviour>())
      if (h->Object().CompareTag(tag) && !h->Object().IsDestroyPending() &&
          (found.empty() || found.back() != &h->Object()))
        found.push_back(&h->Object());
    return found;
  }
  // The template name must exist, as the lookup is dereferenced without a check.
  engine::SceneObject& Place(const char* templateName, engine::Vec2 at) {
    return scene().Clone(*scene().FindTemplate(templateName), {at.x, at.y, 0});
  }
  engine::SceneObject& Enemy(engine::Vec2 at) { return Foe({at.x, at.y, 0}); }
};

TEST_F(BoxManagerTest, TheFirstBoxComesOnTheFirstFrameAndThenOneAMinuteOnTheCircle) {
  const engine::Vec2 h = hero().Position().xy();
  std::vector<engine::SceneObject*> placed = Tagged("Box");
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_NEAR(engine::Vec2::Distance(placed[0]->Position().xy(), h), 10, 1e-4f);

  // 59 * 60 frames make 59 seconds, just short of the next box; two more seconds reach 61 and pass
  // the minute.
  Frames(59 * 60);
  EXPECT_EQ(Tagged("Box").size(), 1u);
  Frames(2 * 60);
  placed = Tagged("Box");
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_NEAR(engine::Vec2::Distance(placed[1]->Position().xy(), h), 10, 1e-4f);
}

TEST_F(BoxManagerTest, ProjectilesHitABoxThatTheHeroAndFoesWalkOver) {
  engine::SceneObject& box = *Tagged("Box").at(0);
  const engine::Vec2 at = box.Position().xy();
  // The hero stands on the box's centre and the foe 0.2 beside it, so their shapes would surely
  // touch if their layers met.
  hero().SetPosition({at.x, at.y, 0});
  BoxContactProbe& heroProbe = hero().AddBehaviour<BoxContactProbe>();
  BoxContactProbe& foeProbe = Enemy(at + engine::Vec2{0.2f, 0}).AddBehaviour<BoxContactProbe>();
  // A projectile's body may be dynamic or kinematic; either must reach the box.
  for (engine::BodyType type : {engine::BodyType::Dynamic, engine::BodyType::Kinematic}) {
    engine::SceneObject& shot = scene().CreateObject("Shot");
    shot.SetPosition({at.x, at.y + 0.3f, 0});
    shot.AddBehaviour<engine::Rigidbody>().Type = type;
    auto& collider = shot.AddBehaviour<engine::CircleCollider>();
    collider.IsTrigger = true;
    collider.Layer = "PlayerProjectile";
    collider.Refresh();
    BoxContactProbe& probe = shot.AddBehaviour<BoxContactProbe>();
    Frames(3);
    EXPECT_EQ(probe.triggers, 1) << static_cast<int>(type);
    // The first shot is removed before the second is made, so each body type meets the box by
    // itself.
    scene().Destroy(shot);
  }
  EXPECT_EQ(heroProbe.solids + heroProbe.triggers, 0);
  EXPECT_EQ(foeProbe.solids + foeProbe.triggers, 0);
  EXPECT_LT(engine::Vec2::Distance(box.Position().xy(), at), 1e-4f) << "never moves";
}

TEST_F(BoxManagerTest, ABrokenBoxDropsTheDrawnItemWhereItStood) {
  for (int i = 0; i < 6; ++i) {  // enough draws to meet more than one kind
    engine::SceneObject& box = Place("SupplyBox", {3.0f + static_cast<float>(i), -2});
    const engine::Vec2 at = box.Position().xy();
    // The reference turns false once its object is destroyed, which is how the test sees the box
    // go.
    engine::Ref<engine::SceneObject> broken = &box;
    box.GetBehaviour<Health>()->ChangeHp(-1e6f);
    Frames(1);
    EXPECT_FALSE(broken);
    std::vector<engine::SceneObject*> items = Tagged("Item");
    ASSERT_EQ(items.size(), 1u);
    // itemInt keeps the kind drawn last and serves as the index into the templates; a clone
    // carries its template's name plus "(Clone)".
    const std::string expected =
        boxes().ItemTemplates.at(static_cast<size_t>(boxes().itemInt))->Name() + "(Clone)";
    EXPECT_EQ(items[0]->Name(), expected);
    EXPECT_EQ(items[0]->GetBehaviour<game::Box>()->itemNum, boxes().itemInt);
    EXPECT_LT(engine::Vec2::Distance(items[0]->Position().xy(), at), 1e-4f);
    // The item is cleared away, with a frame to carry that out, so that the next round again finds
    // exactly one.
    scene().Destroy(*items[0]);
    Frames(1);
  }
}

TEST_F(BoxManagerTest, APickedUpHeartHealsAThirdOfMaximumAndAtFullHealthOnlyLogs) {
  struct Row {
    float before, after;
    const char* line;
  };
  // A third of 900 is 300, so 300 becomes 600, although the logged text says 30%. At 900 the heal
  // is capped at the maximum, yet the line is still logged, with the health after the heal.
  const Row rows[] = {{300, 600, "30% Heal : 600"}, {900, 900, "30% Heal : 900"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    heroHealth().maxHp = 900;
    heroHealth().currentHp = r.before;
    engine::Ref<engine::SceneObject> heart = &Place("ItemHeart", hero().Position().xy());
    engine::LogCapture log;
    Frames(2);
    EXPECT_FLOAT_EQ(heroHealth().currentHp, r.after);
    // One line over two frames: the heart heals once, not on each frame of contact.
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), r.line), 1);
    EXPECT_FALSE(heart) << "collected";
    EXPECT_NE(scene().Find("PickupParticle(Clone)"), nullptr);
  }
}

TEST_F(BoxManagerTest, TheEggKillsOnlyOrdinaryFoesInsideItsBoxAroundTheHero) {
  hero().SetPosition({1, 1, 0});
  // Seen from the hero at (1, 1), the farthest hits are 2.5 to the side and 4.5 up, while 4.5 to
  // the side and 6.5 up are already out of reach. Being off the origin shows that the area follows
  // the hero.
  const engine::Vec2 inside[] = {{3.5f, 1}, {1, 5.5f}, {-1, -3}, {1.5f, 1.5f}};
  const engine::Vec2 outside[] = {{5.5f, 1}, {1, 7.5f}, {-3.5f, -5}};
  std::vector<engine::Ref<engine::SceneObject>> doomed, spared;
  for (engine::Vec2 p : inside) doomed.push_back(&Enemy(p));
  for (engine::Vec2 p : outside) spared.push_back(&Enemy(p));
  // These three stand well within reach, so only their kind spares them.
  spared.push_back(&Place("BossDogKing", {1, 3}));
  spared.push_back(&Place("MiniBossRatKnight", {1, -1}));
  spared.push_back(&Place("SupplyBox", {2, 1}));
  Frames(1);
  // The count is static and may already hold kills, so the test compares the difference.
  const int kills = game::PlayerMetaData::EnemiesKilled;

  engine::LogCapture log;
  boxes().ItemAbility(BoxManager::EGG, &heroHealth());
  EXPECT_TRUE(log.Contains("get itemEgg"));
  EXPECT_FALSE(log.Contains("Length = 0"));
  EXPECT_FALSE(boxes().isEgg);
  EXPECT_EQ(game::PlayerMetaData::EnemiesKilled - kills, 4);
  Frames(1);
  for (auto& e : doomed) EXPECT_FALSE(e->ActiveSelf()) << "back in the pool";
  for (auto& s : spared) {
    ASSERT_TRUE(s) << "not destroyed";
    EXPECT_TRUE(s->ActiveSelf()) << s->Name();
    // Full health shows that the blast did not even wound the spared ones.
    const Health* h = s->GetBehaviour<Health>();
    EXPECT_EQ(h->currentHp, h->maxHp) << s->Name();
  }
}

TEST_F(BoxManagerTest, AnEggWithNothingInReachLogsLengthZero) {
  // The hero's own collider lies in the middle of the searched area and would be found, so it is
  // switched off to leave nothing in reach.
  hero().GetBehaviour<engine::CircleCollider>()->SetEnabled(false);
  engine::LogCapture log;
  boxes().EggAbility();
  EXPECT_TRUE(log.Contains("Length = 0"));
  EXPECT_FALSE(boxes().isEgg);
}

TEST_F(BoxManagerTest, TheWatermelonPullLastsOneAndAHalfSecondsOfGameTimeFromTheFirst) {
  boxes().ItemAbility(BoxManager::WATERMELON, &heroHealth());
  EXPECT_TRUE(boxes().flag);
  Frames(60);
  // Comes one second into the pull. Had it restarted the time, the flag would still be up at the
  // end of the test.
  boxes().ItemAbility(BoxManager::WATERMELON, &heroHealth());  // does not prolong the first
  game::TimeManager::Pause();
  // Two seconds of paused frames, more than the whole pull lasts, must not use any of it up.
  Frames(120);
  EXPECT_TRUE(boxes().flag) << "a pause stretches the pull";
  game::TimeManager::Unpause();
  // 60 + 24 = 84 played frames are 1.4 seconds, so the pull still runs; twelve more make 1.6 and
  // it is over.
  Frames(24);
  EXPECT_TRUE(boxes().flag);
  Frames(12);
  EXPECT_FALSE(boxes().flag);
}

}  // namespace
