// Damage numbers (their texts, rise, fade and return) and the pooled and one-shot particle
// effects, on the real scene's pools.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "game/effects/DamageText.h"
#include "game/effects/EffectManager.h"
#include "game/pools/ObjectPoolManager.h"
#include "tests/support/TestWorld.h"

namespace {

using game::DamageText;
using game::EffectManager;
using game::ObjectPoolManager;

TEST(DamageTextMarkupTest, NormalAndCriticalHitsReadAsWholeNumbers) {
  struct Case {
    float damage;
    bool critical;
    const char* text;
  };
  const Case cases[] = {
      {12, false, "<color=#ffffff>12</color>"},
      {18, true, "<color=#d62938>18!</color>"},
      {1250, false, "<color=#ffffff>1250</color>"},
      {0, true, "<color=#d62938>0!</color>"},
  };
  for (const Case& c : cases) {
    char buffer[64];
    EXPECT_EQ(DamageText::Markup(c.damage, c.critical, buffer), c.text);
  }
}

class EffectsTest : public testing_support::TestWorld {
 protected:
  void SetUp() override {
    StartPlay();  // pools fill before the first frame
  }
  ObjectPoolManager& Pools() { return ObjectPoolManager::Instance(); }
  // As a projectile hit does it: take one, full opacity, place it, show the damage.
  DamageText& ShowDamage(float damage, bool critical, engine::Vec3 at) {
    engine::SceneObject* number = Pools().DequeueObject(Pools().damageTxtQueue);
    EXPECT_NE(number, nullptr);
    DamageText& text = *number->GetBehaviour<DamageText>();
    text.alpha.a = 1;
    number->SetPosition(at);
    text.DisplayDamage(damage, critical);
    return text;
  }
};

TEST_F(EffectsTest, ANumberRisesFadesAndGoesBackToItsPool) {
  DamageText& number = ShowDamage(18, true, {1, 2, 0});
  EXPECT_EQ(number.DmgText->Text(), "<color=#d62938>18!</color>");
  Frames(12);  // 0.2 s
  EXPECT_TRUE(number.Object().ActiveSelf());
  EXPECT_NEAR(number.Object().Position().y, 2 + 0.2f * 0.4f, 1e-3f);
  EXPECT_LT(number.DmgText->GetColor().a, 1.0f);
  EXPECT_GT(number.DmgText->GetColor().a, 0.9f);  // keeps most of its opacity
  Frames(13);
  EXPECT_FALSE(number.Object().ActiveSelf());
  const auto& queue = Pools().damageTxtQueue;
  EXPECT_EQ(queue->At(queue->Count() - 1), &number.Object());
  EXPECT_NEAR(number.Object().Position().y, 2 + 0.4f * 0.4f, 0.01f);  // 0.16 units in all
  EXPECT_EQ(number.alpha.a, 1.0f);
}

TEST_F(EffectsTest, ANumberShownBeforeAPauseWaitsUnfadedUntilPlayResumes) {
  DamageText& number = ShowDamage(12, false, {0, 0, 0});
  Frames(3);
  const engine::Vec3 at = number.Object().Position();
  const float opacity = number.DmgText->GetColor().a;
  game::TimeManager::Pause();
  Frames(120);
  EXPECT_TRUE(number.Object().ActiveSelf());
  EXPECT_EQ(number.Object().Position(), at);
  EXPECT_EQ(number.DmgText->GetColor().a, opacity);
  game::TimeManager::Unpause();
  Frames(20);  // 23 frames of play in all: not yet 0.4 s
  EXPECT_TRUE(number.Object().ActiveSelf());
  Frames(3);
  EXPECT_FALSE(number.Object().ActiveSelf());
}

TEST_F(EffectsTest, TwoDeathsInOneFrameTakeTwoEffectsAndReturnBothAfterSixTenths) {
  const size_t before = Pools().deadParticleQueue->Count();
  EffectManager::Instance().ParticlePlay({3, 1, 0}, Pools().deadParticleQueue);
  EffectManager::Instance().ParticlePlay({-2, 4, 0}, Pools().deadParticleQueue);
  EXPECT_EQ(Pools().deadParticleQueue->Count(), before - 2);
  Frames(2);
  int bursting = 0;
  for (auto* p : scene().FindAll<engine::ParticleSystem>()) bursting += p->LiveCount() > 0;
  EXPECT_EQ(bursting, 2);
  Frames(33);  // 0.58 s in all
  EXPECT_EQ(Pools().deadParticleQueue->Count(), before - 2);
  Frames(2);
  EXPECT_EQ(Pools().deadParticleQueue->Count(), before);
}

// More deaths in 0.6 s than the death-effect pool holds beyond its refill mark make it refill
// with a fresh batch while effects are out. They must come back to the batch in use: returned to
// the queue they were taken from, which nothing draws from any more, they were lost, and a long
// run of many kills grew the pool by a batch every 0.6 s (15,000 clones after four hours).
TEST_F(EffectsTest, DeathEffectsOutDuringARefillComeBackToThePoolInUse) {
  const int batch = static_cast<int>(Pools().deadParticleQueue->Count());
  auto clones = [&] {
    int n = 0;
    std::function<void(const engine::SceneObject&)> walk = [&](const engine::SceneObject& o) {
      n += o.Name() == "DeathParticle(Clone)";
      for (size_t i = 0; i < o.ChildCount(); ++i) walk(o.Child(i));
    };
    for (size_t i = 0; i < scene().RootCount(); ++i) walk(scene().Root(i));
    return n;
  };
  std::vector<int> counts;
  for (int wave = 0; wave < 6; ++wave) {
    for (int death = 0; death < batch - 5; ++death)
      EffectManager::Instance().ParticlePlay({0, 0, 0}, Pools().deadParticleQueue);
    Frames(40);  // every effect back
    counts.push_back(clones());
  }
  EXPECT_EQ(counts.front(), 2 * batch) << "one refill, in the first wave";
  EXPECT_EQ(counts.back(), counts.front()) << "no refill after it";
}

TEST_F(EffectsTest, AnEmptyExplosionPoolShowsNothingAndPickupEffectsEndThemselves) {
  while (!Pools().explodeParticleQueue->Empty())
    Pools().DequeueObject(Pools().explodeParticleQueue);
  EffectManager::Instance().ParticlePlay({0, 0, 0}, Pools().explodeParticleQueue);  // no crash

  EffectManager::Instance().ParticlePlay(0, {2, 2, 0});
  engine::Ref<engine::SceneObject> sparkle = EffectManager::Instance().particle;
  ASSERT_TRUE(sparkle);
  EXPECT_EQ(sparkle->Parent(), scene().Find("EffectManager"));
  Frames(90);  // longer than the longest particle
  EXPECT_FALSE(sparkle);
}

}  // namespace
