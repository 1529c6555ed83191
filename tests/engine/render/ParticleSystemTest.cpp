// Particle systems, headless: emission, lifetimes, pausing, what happens when they end,
// replaying on enable, world or local space, and independence from the game's random draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Render.h"
#include "engine/render/WorldDrawables.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ParticleSystem;

// Each test loads one "Fx" object from scene text, steps frames of a sixtieth of a second, then
// checks live counts or drawn positions. The time scale is set through a static call that outlives
// the fixture, so the destructor puts it back to 1 even when a fatal assertion leaves the pausing
// test early.
class ParticleSystemTest : public testing_support::TestWorld {
 protected:
  ParticleSystemTest() { engine::RegisterRenderKinds(); }
  ~ParticleSystemTest() override { engine::Time::SetTimeScale(1); }

  // A scene with one object "Fx" carrying a system with these fields (JSON members).
  ParticleSystem& Load(const std::string& fields) {
    // The fields are spliced between the braces of "fields", so callers pass bare, comma-separated
    // members without outer braces.
    std::string error;
    const std::string text = R"({"name": "S", "objects": [{"name": "Fx", "behaviours": [
        {"kind": "ParticleSystem", "fields": {)" +
                             fields + "}}]}]}";
    EXPECT_TRUE(engine_.LoadSceneFromText("S", text, error)) << error;
    return *scene().Find("Fx")->GetBehaviour<ParticleSystem>();
  }
  // The centres of every particle quad drawn this moment, in world units.
  static std::vector<engine::Vec2> DrawnCentres() {
    engine::DrawList list;
    // The view reaches a million units each way, so particles near the origin are not left out for
    // being off screen. DrawAll covers every registered drawable, so a test that wants one
    // system's particles must silence the others first.
    engine::DrawContext context{list, {{-1e6f, -1e6f}, {1e6f, 1e6f}}};
    engine::WorldDrawables::Global().DrawAll(context);
    std::vector<engine::Vec2> centres;
    const auto& v = list.Vertices();
    // Four vertices make a quad, and vertices 0 and 2 are opposite corners, so their midpoint is
    // the centre however the quad is turned. Writing i + 3 < size also keeps an empty list from
    // wrapping the unsigned size.
    for (size_t i = 0; i + 3 < v.size(); i += 4)
      centres.push_back((v[i].position + v[i + 2].position) * 0.5f);
    return centres;
  }
};

TEST_F(ParticleSystemTest, EmitsItsBurstAndRateWithinItsCapacity) {
  struct Case {
    const char* what;
    std::string fields;
    int frames;
    int want;
  };
  // Lifetimes of 5 s outlast the longest run (120 frames, 2 s), so the live count equals the
  // number emitted: 5 + 30 x 1 = 35, and 30 x 0.5 = 15.
  const Case cases[] = {
      {"burst only", R"("Burst": 12, "Lifetime": [5, 5])", 1, 12},
      {"burst then a stream for a second",
       R"("Burst": 5, "Rate": 30, "Duration": 1, "Lifetime": [5, 5])", 60, 35},
      {"a stream stops after its duration",
       R"("Burst": 0, "Rate": 30, "Duration": 0.5, "Lifetime": [5, 5])", 120, 15},
      {"a huge burst is capped", R"("Burst": 100000, "Lifetime": [5, 5])", 1,
       ParticleSystem::kMaxParticles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    ParticleSystem& fx = Load(c.fields);
    Frames(c.frames);
    // One particle of slack, as the stream's last particle may fall on either side of a frame
    // boundary.
    EXPECT_NEAR(fx.LiveCount(), c.want, 1);
    EXPECT_LE(fx.LiveCount(), fx.Capacity());
    // Only the capped row may log, and only once. The capture starts before Load, so lines written
    // while loading count too.
    EXPECT_EQ(log.Lines().size(), fx.Capacity() == ParticleSystem::kMaxParticles ? 1u : 0u);
  }
}

TEST_F(ParticleSystemTest, AllDieAfterTheLongestLifetimeAndPauseFreezesThem) {
  ParticleSystem& fx = Load(R"("Burst": 20, "Lifetime": [0.2, 0.5], "Speed": [1, 3])");
  Frames(1);
  EXPECT_EQ(fx.LiveCount(), 20);
  const auto before = DrawnCentres();
  engine::Time::SetTimeScale(0);
  Frames(600);  // ten seconds of paused frames
  EXPECT_EQ(fx.LiveCount(), 20);
  const auto after = DrawnCentres();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]);
  engine::Time::SetTimeScale(1);
  // Even without the frame run before the pause, 31 / 60 s is past the longest lifetime of 0.5 s.
  Frames(31);  // 0.52 s
  EXPECT_EQ(fx.LiveCount(), 0);
  EXPECT_FALSE(fx.IsAlive());
}

TEST_F(ParticleSystemTest, WhenTheLastParticleDiesTheStopActionIsDone) {
  struct Case {
    const char* action;
    bool exists, active;
  };
  for (const Case& c :
       {Case{"none", true, true}, Case{"deactivate", true, false}, Case{"destroy", false, false}}) {
    SCOPED_TRACE(c.action);
    Load(std::string(R"("Burst": 3, "Lifetime": [0.1, 0.1], "StopAction": ")") + c.action + "\"");
    // A Ref reads as null once its object is destroyed, which the "destroy" row relies on; a plain
    // pointer would dangle.
    engine::Ref<engine::SceneObject> object = scene().Find("Fx");
    // Three frames are 0.05 s, half the lifetime; the ten after them bring it to about 0.22 s,
    // well past 0.1 s.
    Frames(3);
    EXPECT_TRUE(object && object->ActiveSelf()) << "still playing";
    Frames(10);
    EXPECT_EQ(object != nullptr, c.exists);
    if (object) {
      EXPECT_EQ(object->ActiveSelf(), c.active);
    }
  }
}

TEST_F(ParticleSystemTest, EnablingAgainClearsAndBurstsAgainAndClonesFlyApart) {
  ParticleSystem& fx = Load(R"("Burst": 8, "Rate": 10, "Duration": -1, "Lifetime": [5, 5],
                                "Speed": [1, 2])");
  Frames(30);
  EXPECT_GT(fx.LiveCount(), 8);
  fx.Object().SetActive(false);
  Frames(5);
  fx.Object().SetActive(true);
  Frames(1);
  // The old particles had seconds left to live, so an exact 8 shows they were cleared. One frame
  // at rate 10 adds only a sixth of a particle.
  EXPECT_EQ(fx.LiveCount(), 8);

  engine::SceneObject& a = scene().Clone(fx.Object(), {0, 0});
  engine::SceneObject& b = scene().Clone(fx.Object(), {0, 0});
  Frames(1);
  auto* pa = a.GetBehaviour<ParticleSystem>();
  auto* pb = b.GetBehaviour<ParticleSystem>();
  EXPECT_EQ(pa->LiveCount(), 8);
  EXPECT_EQ(pb->LiveCount(), 8);
  EXPECT_EQ(pa->Capacity(), fx.Capacity());
  fx.Object().SetActive(false);
  // Stopped as well as cleared, or its stream would fill it again during the next 30 frames.
  pb->Stop();
  pb->Clear();
  Frames(30);
  const auto drawnA = DrawnCentres();  // only a is left drawing
  ASSERT_GE(drawnA.size(), 8u);
  pa->Clear();
  // Emit still works on a stopped system, and with no stream running exactly these 8 are drawn,
  // whereas a's count above could grow past its burst.
  pb->Emit(8);
  pa->Stop();
  Frames(30);
  const auto drawnB = DrawnCentres();
  ASSERT_EQ(drawnB.size(), 8u);
  EXPECT_NE(drawnA[0], drawnB[0]) << "each copy draws from a generator of its own";
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindLocalOnesMoveWithTheObject) {
  for (bool world : {true, false}) {
    SCOPED_TRACE(world);
    ParticleSystem& fx = Load(std::string(R"("Burst": 5, "Speed": [0, 0], "Lifetime": [5, 5],
                                            "WorldSpace": )") +
                              (world ? "true" : "false"));
    Frames(1);
    fx.Object().SetPosition({10, 0});
    Frames(1);
    // With zero speed the particles move only if the object carries them, so x is exactly 0 or 10.
    for (const engine::Vec2& c : DrawnCentres()) EXPECT_EQ(c.x, world ? 0.0f : 10.0f);
  }
}

TEST_F(ParticleSystemTest, EffectsNeverMoveTheGamesRandomDraws) {
  auto draws = [] {
    std::vector<int> out;
    for (int i = 0; i < 20; ++i) out.push_back(engine::GlobalRandom().Range(0, 1000));
    return out;
  };
  engine::GlobalRandom().Seed(77);
  const auto plain = draws();
  // The first draws advanced the generator, so it is seeded again. A single draw taken from it by
  // the effect's loading, emission, lifetimes or spread would then shift the sequence compared
  // below.
  engine::GlobalRandom().Seed(77);
  Load(R"("Burst": 50, "Rate": 100, "Duration": 1, "Lifetime": [0.1, 0.5], "Spread": 45)");
  Frames(30);
  EXPECT_EQ(draws(), plain);
}

}  // namespace
