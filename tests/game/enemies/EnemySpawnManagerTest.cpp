// The spawner: strengths by minute, wave kinds and sizes, the group radius, bosses by kills and
// the shared template picking, on the real scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Health.h"
#include "game/core/RunModifiers.h"
#include "game/enemies/DamageOnCollision.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/FoeGrowth.h"
#include "game/meta/PlayerMetaData.h"
#include "game/player/CharacterController.h"
#include "game/pools/ObjectPoolManager.h"
#include "tests/support/TestWorld.h"

namespace {

using game::EnemySpawnManager;

TEST(EnemyStrengthTest, HitPointsGrowByWholeMinutesAsTheWorkedTableSays) {
  struct Row {
    float t, kind0, kind2, kind4, kind5, miniBoss, boss;
  };
  const Row rows[] = {
      {0, 10, 15, 25, 25, 100, 200},
      {119, 10, 15, 25, 25, 150, 250},
      {120, 30, 35, 65, 45, 210, 320},
      {300, 100, 106.25f, 168.75f, 156.25f, 780, 1040},
      {600, 525, 537.5f, 812.5f, 712.5f, 2880, 3600},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "t = " << r.t);
    EXPECT_FLOAT_EQ(EnemySpawnManager::EnemyHp(0, r.t), r.kind0);
    EXPECT_FLOAT_EQ(EnemySpawnManager::EnemyHp(2, r.t), r.kind2);
    EXPECT_FLOAT_EQ(EnemySpawnManager::EnemyHp(4, r.t), r.kind4);
    EXPECT_FLOAT_EQ(EnemySpawnManager::EnemyHp(5, r.t), r.kind5);
    EXPECT_FLOAT_EQ(EnemySpawnManager::MiniBossHp(r.t), r.miniBoss);
    EXPECT_FLOAT_EQ(EnemySpawnManager::BossHp(r.t), r.boss);
  }
}

// Every step of the growth clocks, on the step and just before it, up to the second half hour:
// the values are exact in single precision, so any change of order or factor shows.
TEST(EnemyStrengthTest, EnemiesMiniBossesAndBossesGrowByTheWholeMinutesOfPlay) {
  struct Row {
    float t, enemy, miniBoss, boss, damageAdded;
  };
  const Row rows[] = {
      {0, 10, 100, 200, 0},
      {59, 10, 100, 200, 0},
      {60, 10, 150, 250, 1},
      {120, 30, 210, 320, 2},
      {240, 50, 320, 440, 4},
      {299, 50, 320, 440, 4},
      {300, 100, 780, 1040, 5},
      {540, 150, 1220, 1520, 9},
      {600, 525, 2880, 3600, 10},
      {900, 1237.5f, 6300, 7620, 15},
      {1799, 3562.5f, 18900, 22100, 29},
      {1800, 10650, 73440, 115200, 30},
      {3540, 34925, 252780, 388080, 59},
      {3600, 84600, 573120, 883200, 60},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "t = " << r.t);
    EXPECT_EQ(EnemySpawnManager::EnemyHp(0, r.t), r.enemy);
    EXPECT_EQ(EnemySpawnManager::MiniBossHp(r.t), r.miniBoss);
    EXPECT_EQ(EnemySpawnManager::BossHp(r.t), r.boss);
    EXPECT_EQ(game::AddedContactDamage(r.t), r.damageAdded);
  }
}

TEST(EnemyGroupRadiusTest, FollowsTheLongSideOfTheScreen) {
  EXPECT_FLOAT_EQ(EnemySpawnManager::GroupRadius(8, 1080, 2160), 6);
  EXPECT_FLOAT_EQ(EnemySpawnManager::GroupRadius(8, 2160, 1080), 5);
}

class SpawnerTest : public testing_support::TestWorld {
 protected:
  void SetUp() override {
    game::PlayerMetaData::ResetRunCounters();
    StartPlay();
    spawner_ = &EnemySpawnManager::Instance();
  }
  // Ordinary enemies placed so far, of every kind.
  int Placed() const {
    int n = 0;
    for (int k : spawner_->Counts().enemiesByKind) n += k;
    return n;
  }
  // The enemy placed last: the object at the back of everything handed out.
  engine::SceneObject* SpawnOne(int kind) {
    game::ObjectPoolManager& pool = game::ObjectPoolManager::Instance();
    engine::SceneObject* next = pool.enemyQueue->At(0);
    spawner_->SpawnEnemyAt({1, 2}, kind);
    return next;
  }
  EnemySpawnManager* spawner_ = nullptr;
};

TEST_F(SpawnerTest, AnEnemyIsDressedByItsKindAndItsMinute) {
  engine::SceneObject* e = SpawnOne(0);
  EXPECT_EQ(e->Position(), (engine::Vec3{1, 2, 0}));
  EXPECT_EQ(e->GetBehaviour<game::Health>()->currentHp, 10);
  EXPECT_EQ(e->GetBehaviour<game::DamageOnCollision>()->Damage, 5);
  EXPECT_FLOAT_EQ(e->GetBehaviour<game::CharacterController>()->MaxSpeed, 0.8f);
  EXPECT_EQ(e->Child(0).LocalScale(), (engine::Vec3{1.126f, 1.024f, 0}));
  EXPECT_EQ(e->GetBehaviourInChildren<engine::SpriteRenderer>()->GetSprite(),
            spawner_->EnemyImages[1]);

  game::TimeManager::Instance().SetElapsedTime(600);
  e = SpawnOne(0);
  EXPECT_EQ(e->GetBehaviour<game::Health>()->maxHp, 525);
  EXPECT_EQ(e->GetBehaviour<game::DamageOnCollision>()->Damage, 15);
  game::RunModifiers::Current().isDecrease = true;
  e = SpawnOne(0);
  EXPECT_FLOAT_EQ(e->GetBehaviour<game::Health>()->currentHp, 498.75f);
  EXPECT_FLOAT_EQ(e->GetBehaviour<game::Health>()->maxHp, 498.75f);

  // Kind 3 dresses nothing: the enemy keeps what its object had.
  game::TimeManager::Instance().SetElapsedTime(0);
  engine::SceneObject* plain = SpawnOne(3);
  EXPECT_EQ(plain->Child(0).LocalScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(plain->GetBehaviour<game::DamageOnCollision>()->Damage, 5);
}

TEST_F(SpawnerTest, WaveKindsGoOneTwoThreeThenRandomAndSizesStayInRange) {
  Frames(1);  // the first frame of play brings the first wave; its kind was 1
  EXPECT_EQ(spawner_->Counts().waves, 1);
  EXPECT_EQ(spawner_->nextEnemy, 1);
  spawner_->SpawnEnemies();
  EXPECT_EQ(spawner_->nextEnemy, 2);
  spawner_->SpawnEnemies();
  EXPECT_EQ(spawner_->nextEnemy, 3);
  EXPECT_FALSE(spawner_->randomEnemies);
  for (int wave = 0; wave < 60; ++wave) {
    const int before = Placed();
    spawner_->SpawnEnemies();
    EXPECT_TRUE(spawner_->randomEnemies);
    EXPECT_GE(spawner_->nextEnemy, 0);
    EXPECT_LT(spawner_->nextEnemy, 3);
    const int size = Placed() - before;
    EXPECT_TRUE(size == 5 || size == 6) << size;
  }
}

TEST_F(SpawnerTest, AWaveStartsExactlyAtTheGroupRadiusFromTheHero) {
  game::ObjectPoolManager& pool = game::ObjectPoolManager::Instance();
  engine::SceneObject* first = pool.enemyQueue->At(0);
  game::EnemyTarget::Instance().Object().SetPosition({3, -2, 0});
  spawner_->SpawnEnemies();
  EXPECT_NEAR(engine::Vec2::Distance(first->Position().xy(), {3, -2}), spawner_->EnemyGroupRadius,
              1e-4f);
  EXPECT_FLOAT_EQ(spawner_->EnemyGroupRadius, EnemySpawnManager::GroupRadius(7, 540, 960));
}

TEST_F(SpawnerTest, FiveHundredKillsBringOneBossAndMoveTheThreshold) {
  game::PlayerMetaData::EnemiesKilled = 499;
  Frames(1);
  EXPECT_EQ(spawner_->Counts().bosses, 0);
  game::PlayerMetaData::EnemiesKilled = 500;
  Frames(1);
  EXPECT_EQ(spawner_->Counts().bosses, 1);
  EXPECT_EQ(game::PlayerMetaData::BossSpawnCount, 1000);
  EXPECT_TRUE(spawner_->bossBuff);
  Frames(1);
  EXPECT_EQ(spawner_->Counts().bosses, 1);
  engine::SceneObject* holder = scene().Find("Enemies");
  ASSERT_EQ(holder->ChildCount(), 1u);
  EXPECT_EQ(holder->Child(0).Tag(), "Boss");
  EXPECT_EQ(holder->Child(0).GetBehaviour<game::Health>()->currentHp, 200);
}

TEST_F(SpawnerTest, BossesAndMiniBossesShareTheirPickingIndex) {
  spawner_->SpawnMiniBoss();  // element 0, before any random picking
  EXPECT_EQ(spawner_->nextBoss, 1);
  game::TimeManager::Instance().SetElapsedTime(120);
  spawner_->SpawnMiniBoss();
  engine::SceneObject* holder = scene().Find("Enemies");
  ASSERT_EQ(holder->ChildCount(), 2u);
  EXPECT_EQ(holder->Child(0).Name(), "MiniBossRatKnight(Clone)");
  EXPECT_EQ(holder->Child(1).Name(), "MiniBossBatLord(Clone)");
  EXPECT_EQ(holder->Child(1).GetBehaviour<game::Health>()->currentHp, 210);
  // Both used: the next pick switches to random for every picker.
  spawner_->SpawnBoss();
  EXPECT_TRUE(spawner_->randomEnemies);
  EXPECT_EQ(holder->Child(2).Tag(), "Boss");
}

TEST_F(SpawnerTest, TheScheduleRunsOnPlayTimeWithStrictComparisons) {
  // 60 s of play at 50 frames a second, then one more frame: the first ring comes just after
  // the minute, not at it. The hero, unarmed, must outlast the minute (a death would end play).
  game::Health& hero = *game::EnemyTarget::Instance().Object().GetBehaviour<game::Health>();
  hero.maxHp = hero.currentHp = 1e9f;
  Frames(2999, 0.02f);
  EXPECT_EQ(spawner_->Counts().ringsKind4, 0);
  Frames(2, 0.02f);
  EXPECT_EQ(spawner_->Counts().ringsKind4, 1);
  EXPECT_GE(spawner_->Counts().waves, 29);
  game::TimeManager::Pause();
  const int waves = spawner_->Counts().waves;
  Frames(300, 0.02f);
  EXPECT_EQ(spawner_->Counts().waves, waves);
  game::TimeManager::Unpause();
}

// The screen's shape is known before the spawner's first frame, in a window of any shape.
TEST(EnemyGroupRadiusTest, FollowsTheOutputSizeFromTheFirstFrame) {
  for (engine::Offscreen screen : {engine::Offscreen{800, 600}, engine::Offscreen{600, 800}}) {
    SCOPED_TRACE(testing::Message() << screen.width << " x " << screen.height);
    struct World : testing_support::TestWorld {
      void TestBody() override {}
      float RadiusAfterOneFrame(engine::Offscreen size) {
        engine::RenderSystem render(size);
        engine_.AddSystem(render);
        Load("MainScene");
        Frames(1);
        engine_.RemoveSystem(render);
        return EnemySpawnManager::Instance().EnemyGroupRadius;
      }
    } world;
    EXPECT_FLOAT_EQ(world.RadiusAfterOneFrame(screen),
                    EnemySpawnManager::GroupRadius(7, screen.width, screen.height));
  }
  EXPECT_FLOAT_EQ(EnemySpawnManager::GroupRadius(7, 800, 600), 4.875f);
}

}  // namespace
