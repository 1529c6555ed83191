// The pools: filling, hand-out order, the refill at ten, the guards against empty queues and
// double returns.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/pools/ObjectPoolManager.h"
#include "tests/support/TestWorld.h"

namespace {

using game::ObjectPoolManager;
using game::PoolQueue;
using testing_support::CallRecorder;

class ObjectPoolManagerTest : public testing_support::TestWorld {
 protected:
  // Every kind gets its own template with a call recorder; `count` clones each, except the
  // explosion particles, which get `explodeCount`.
  void MakePools(int count, int explodeCount = 12) {
    CallRecorder::Register();
    // The record of calls is static and would otherwise still hold those of the test before.
    CallRecorder::Calls().clear();
    parent_ = &scene().CreateObject("Fresh Clones");
    auto& holder = scene().CreateObject("ObjectPoolManager");
    // The holder stays inactive while its table is filled. Were it active from the start, the pool
    // could fill its queues from an unfinished table.
    holder.SetActive(false);
    pool_ = &holder.AddBehaviour<ObjectPoolManager>();
    for (int i = 0; i < ObjectPoolManager::kQueueCount; ++i) {
      auto t = std::make_unique<engine::SceneObject>("Kind" + std::to_string(i));
      t->AddBehaviour<CallRecorder>();
      // The scene takes over the template and leaves `t` empty, so the table has to use the
      // reference returned here.
      engine::SceneObject& added = scene().AddTemplate(std::move(t));
      // The position in the table decides the queue: 13 is the explosion particles with a count of
      // their own, and 3 is the enemies, the one kind with its own parent. A null parent puts the
      // clones under the pool's object.
      pool_->objectInfo.push_back(
          {&added, i == 13 ? explodeCount : count, i == 3 ? parent_ : nullptr});
    }
    holder.SetActive(true);
    Frames(1);  // the pools fill before the first frame
  }
  size_t ChildrenOf(const engine::SceneObject& o) { return o.ChildCount(); }

  // Null until MakePools has run, so each test calls that first.
  ObjectPoolManager* pool_ = nullptr;
  engine::SceneObject* parent_ = nullptr;
};

TEST_F(ObjectPoolManagerTest, FillsEveryQueueInactiveUnderItsParent) {
  // 12 is also the default count for the explosion particles, so one number fits every queue in
  // the loop.
  MakePools(12);
  for (int i = 0; i < ObjectPoolManager::kQueueCount; ++i) {
    const PoolQueue& q = pool_->QueueField(i);
    ASSERT_EQ(q->Count(), 12u) << "queue " << i;
    EXPECT_FALSE(q->At(0)->ActiveSelf());
    EXPECT_EQ(q->At(0)->Name(), "Kind" + std::to_string(i) + "(Clone)");
  }
  EXPECT_EQ(pool_->enemyQueue->At(0)->Parent(), parent_);
  EXPECT_EQ(pool_->swordQueue->At(0)->Parent(), &pool_->Object());
  // Named fields sit at their table index (not in declaration order).
  EXPECT_EQ(pool_->QueueField(3), pool_->enemyQueue);
  EXPECT_EQ(pool_->QueueField(12), pool_->yellowGemQueue);
  EXPECT_EQ(pool_->QueueField(13), pool_->explodeParticleQueue);
  // Created and enabled while cloned, disabled right after; never started while waiting.
  const auto& calls = CallRecorder::Calls();
  // The first three calls belong to the first clone of the first kind, so each clone is made and
  // disabled before the next one is created.
  EXPECT_EQ(calls[0], "Kind0(Clone).created");
  EXPECT_EQ(calls[1], "Kind0(Clone).enabled");
  EXPECT_EQ(calls[2], "Kind0(Clone).disabled");
  EXPECT_EQ(testing_support::IndexOf(calls, "Kind0(Clone).start"), -1);
}

TEST_F(ObjectPoolManagerTest, TheNinetyFirstHandOutRefillsAndTheOldQueueGivesOneMore) {
  MakePools(100);
  // A second handle on the first queue. It keeps that queue within reach once the refill has put
  // another one in the field.
  PoolQueue first = pool_->enemyQueue;
  // 90 of 100 leave exactly ten, and the refill has not happened yet: it comes with the request
  // that finds ten waiting, not with the one that gets down to ten.
  for (int i = 0; i < 90; ++i) ASSERT_NE(pool_->DequeueObject(pool_->enemyQueue), nullptr);
  EXPECT_EQ(pool_->enemyQueue, first);
  EXPECT_EQ(first->Count(), 10u);

  engine::SceneObject* expected = first->At(0);
  EXPECT_EQ(pool_->DequeueObject(pool_->enemyQueue), expected);  // 91st: from the old queue
  EXPECT_NE(pool_->enemyQueue, first);
  // Still a full 100, because the request that caused the refill was served from the old queue,
  // which went from 10 to 9.
  EXPECT_EQ(pool_->enemyQueue->Count(), 100u);
  EXPECT_EQ(first->Count(), 9u);  // stranded, never handed out again

  engine::SceneObject* fromNew = pool_->enemyQueue->At(0);
  EXPECT_EQ(pool_->DequeueObject(pool_->enemyQueue), fromNew);
  // 100 clones from the first fill and 100 from the refill. Handed-out enemies are counted too, as
  // they stay under that parent until they are returned.
  EXPECT_EQ(ChildrenOf(*parent_), 200u);  // fresh clones of a refill go to the pool parent too
}

TEST_F(ObjectPoolManagerTest, HandOutsAreFirstInFirstOutAndOnlyObjectsComeOutActive) {
  MakePools(30);
  // The third in line is noted first. Two gems are taken before the first one comes back, so this
  // one must be next out, ahead of the returned gem.
  engine::SceneObject* third = pool_->blueGemQueue->At(2);
  engine::SceneObject* gem = pool_->DequeueObject(pool_->blueGemQueue);
  engine::SceneObject* sword = pool_->DequeueWeapon(pool_->swordQueue);
  EXPECT_TRUE(gem->ActiveSelf());
  EXPECT_FALSE(sword->ActiveSelf());

  pool_->DequeueObject(pool_->blueGemQueue);
  // The queue goes from 30 to 28 and back to 29, well above the refill mark, so the field keeps
  // the same queue throughout.
  pool_->EnqueueObject(*gem, pool_->blueGemQueue);
  EXPECT_FALSE(gem->ActiveSelf());
  const PoolQueue& q = pool_->blueGemQueue;
  EXPECT_EQ(q->At(q->Count() - 1), gem);  // behind every object queued before it
  EXPECT_EQ(pool_->DequeueObject(pool_->blueGemQueue), third);
}

TEST_F(ObjectPoolManagerTest, ReturnsMoveUnderThePoolAndAnInactiveReturnIsNotDisabledAgain) {
  MakePools(20);
  engine::SceneObject* enemy = pool_->DequeueObject(pool_->enemyQueue);
  engine::SceneObject& elsewhere = scene().CreateObject("Elsewhere");
  enemy->SetParent(&elsewhere);
  CallRecorder::Calls().clear();
  pool_->EnqueueObject(*enemy, pool_->enemyQueue);
  // A returned enemy goes under the pool's own object, neither staying where play had moved it nor
  // going back to the parent it was cloned under.
  EXPECT_EQ(enemy->Parent(), &pool_->Object());
  EXPECT_EQ(CallRecorder::Calls(), std::vector<std::string>{"Kind3(Clone).disabled"});

  engine::SceneObject* sword = pool_->DequeueWeapon(pool_->swordQueue);  // still inactive
  // Cleared so that the record shows the return alone. DequeueWeapon leaves the sword inactive, so
  // its return must not cause a second disabled call.
  CallRecorder::Calls().clear();
  pool_->EnqueueObject(*sword, pool_->swordQueue);
  EXPECT_TRUE(CallRecorder::Calls().empty());
  EXPECT_FALSE(sword->ActiveSelf());
}

TEST_F(ObjectPoolManagerTest, AnObjectReturnedTwiceIsQueuedOnceAndHandedOutOnce) {
  MakePools(30);
  engine::SceneObject* sword = pool_->DequeueWeapon(pool_->swordQueue);
  // Counted with the sword out, 29 of 30. Two returns must bring back 30 and not 31.
  const size_t before = pool_->swordQueue->Count();
  pool_->EnqueueObject(*sword, pool_->swordQueue);
  pool_->EnqueueObject(*sword, pool_->swordQueue);  // a second recycle before relaunch
  EXPECT_EQ(pool_->swordQueue->Count(), before + 1);
  EXPECT_EQ(pool_->RefusedReturns(), 1u);

  // The count alone could hide a sword queued twice in place of another, so the queue is searched
  // for it as well.
  int waiting = 0;
  for (size_t i = 0; i < pool_->swordQueue->Count(); ++i)
    waiting += pool_->swordQueue->At(i) == sword;
  EXPECT_EQ(waiting, 1);
  // Handed out again, it can be returned again.
  PoolQueue holding = pool_->swordQueue;  // kept, as a refill may replace the field meanwhile
  while (holding->Count() > 1) pool_->DequeueWeapon(holding);
  // The sword was returned last and so waits behind all the others. Emptying the queue down to one
  // leaves exactly this sword.
  EXPECT_EQ(pool_->DequeueWeapon(holding), sword);
  // The field may hold a refilled queue by now. The return is accepted there and the refusal count
  // stays at 1, so handing the sword out cleared its mark as waiting.
  pool_->EnqueueObject(*sword, pool_->swordQueue);
  EXPECT_EQ(pool_->RefusedReturns(), 1u);
}

TEST_F(ObjectPoolManagerTest, ExplosionParticlesAreNeverRefilledAndAnEmptyQueueGivesNothing) {
  MakePools(20, 12);
  PoolQueue explode = pool_->explodeParticleQueue;
  // The queue starts at 12 and is emptied past the mark of ten, where any other kind would have
  // been refilled. The field must still hold the same queue afterwards.
  for (int i = 0; i < 12; ++i)
    ASSERT_NE(pool_->DequeueObject(pool_->explodeParticleQueue), nullptr);
  EXPECT_EQ(pool_->explodeParticleQueue, explode);
  // An empty queue gives null and not a fresh clone, so callers of either hand-out have to check
  // the result.
  EXPECT_EQ(pool_->DequeueObject(pool_->explodeParticleQueue), nullptr);
  EXPECT_EQ(pool_->DequeueWeapon(pool_->explodeParticleQueue), nullptr);
}

TEST_F(ObjectPoolManagerTest, APoolWithoutTemplateSaysSoOnceHoweverOftenItIsAskedToRefill) {
  MakePools(20);
  pool_->objectInfo[3].goTemplate = nullptr;  // the foes' template is gone: every refill fails
  engine::LogCapture log;
  // Ten requests bring the queue from 20 down to ten, and from the 11th on a refill is due. 60
  // requests are far more than the stock, so the failure repeats many times.
  for (int i = 0; i < 60; ++i) pool_->DequeueObject(pool_->enemyQueue);
  const auto& lines = log.Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.find("pool entry has no template") != std::string::npos;
                          }),
            1);
  // The repeats are held back while the run lasts and written as one line with their number, so
  // nothing is lost from the log.
  engine::log::WriteRepeatSummary();  // what the end of the run writes
  EXPECT_TRUE(log.Contains("pool entry has no template; that pool stays empty\" repeated "))
      << lines.back();
}

TEST_F(ObjectPoolManagerTest, AHandedOutObjectStartsOnceBeforeItsFirstFrameInPlay) {
  MakePools(20);
  // Drops the calls made while the pools were filled, so the enabled call found below is the one
  // from this hand-out.
  CallRecorder::Calls().clear();
  engine::SceneObject* gem = pool_->DequeueObject(pool_->redGemQueue);
  Frames(1);
  // Returned after a full frame in play. Neither the return nor the wait in the queue may add a
  // second start.
  pool_->EnqueueObject(*gem, pool_->redGemQueue);
  const auto& calls = CallRecorder::Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), gem->Name() + ".start"), 1);
  EXPECT_LT(testing_support::IndexOf(calls, gem->Name() + ".enabled"),
            testing_support::IndexOf(calls, gem->Name() + ".start"));
}

}  // namespace
