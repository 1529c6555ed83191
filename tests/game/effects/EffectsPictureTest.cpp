// What a player sees of hits and deaths: white and red damage numbers that read over the floor,
// and a death puff.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "game/effects/DamageText.h"
#include "game/effects/EffectManager.h"
#include "game/pools/ObjectPoolManager.h"
#include "tests/support/TestWorld.h"

namespace {

using game::ObjectPoolManager;

class EffectsPictureTest : public testing_support::TestWorld {
 protected:
  void SetUp() override {
    engine_.AddSystem(render_);
    Load("MainScene");
    Frames(1);
    HideInterface();
  }
  void ShowDamage(float damage, bool critical, engine::Vec3 at) {
    ObjectPoolManager& pools = ObjectPoolManager::Instance();
    engine::SceneObject* number = pools.DequeueObject(pools.damageTxtQueue);
    ASSERT_NE(number, nullptr);
    auto* text = number->GetBehaviour<game::DamageText>();
    text->alpha.a = 1;
    number->SetPosition(at);
    text->DisplayDamage(damage, critical);
  }
  // Pixels of `frame` inside the box that pass `test`.
  template <class Test>
  static int Count(const engine::Texture& frame, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(frame.GetPixel(x, y));
    return n;
  }
  engine::RenderSystem render_{engine::Offscreen{540, 960}};
  engine::Texture frame_{1, 1};
};

TEST_F(EffectsPictureTest, DamageNumbersInBothColoursAndADeathPuffShowOverTheFloor) {
  // The camera shows 7 units above and below the hero: 68.6 pixels a unit.
  ShowDamage(12, false, {-2, 3, 0});
  ShowDamage(18, true, {2, 3, 0});
  ObjectPoolManager& pools = ObjectPoolManager::Instance();
  game::EffectManager::Instance().ParticlePlay({2.5f, -1.5f, 0}, pools.deadParticleQueue);
  Frames(6);
  ASSERT_TRUE(render_.CaptureFrame(frame_));
  if (const char* keep = std::getenv("PAWSTORM_KEEP_PICTURES"))
    render_.SaveScreenshot(std::string(keep) + "/effects.png");

  auto white = [](engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
  auto red = [](engine::Color c) { return c.r > 0.7f && c.g < 0.3f && c.b < 0.35f; };
  auto dark = [](engine::Color c) { return c.r + c.g + c.b < 0.5f; };  // the outline
  // Numbers at y = 3 units above the hero: around pixel row 480 - 206.
  EXPECT_GT(Count(frame_, 80, 240, 190, 310, white), 60) << "white number left of the hero";
  EXPECT_GT(Count(frame_, 80, 240, 190, 310, dark), 30) << "its outline";
  EXPECT_EQ(Count(frame_, 80, 240, 190, 310, red), 0);
  EXPECT_GT(Count(frame_, 350, 240, 460, 310, red), 60) << "red critical number right of it";
  EXPECT_EQ(Count(frame_, 350, 240, 460, 310, white), 0);
  // The puff down to the right of the hero, around pixel (441, 583): light dots over grass.
  auto puff = [](engine::Color c) { return c.r > 0.75f && c.b > 0.6f && c.g > 0.5f; };
  EXPECT_GT(Count(frame_, 370, 510, 520, 660, puff), 40) << "the death puff";
}

}  // namespace
