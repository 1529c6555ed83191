// The frame in which the spawner places a ring of foes, and the half second after it, in the
// real main scene headless at a late minute of play. Rings come every minute, and every five
// minutes a larger one of the other kind joins it; each foe comes out of the enemy pool, and a
// hand-out that finds the pool low refills it first (the scene data's batch of clones).
//
// Arguments: the minute of play (15: both rings at once, as at 900 s; 16: the minute's ring
// alone) and whether the pool runs low inside the ring (1: it holds only part of the ring, so
// the refill falls in the ring frame, as it does in long runs; 0: it holds the whole ring).
// Each iteration is one ring; the foes of the previous one are back in the pool before it, and
// the foes the low pool lacks are out of play, so the figures are the ring's own.
//
// Reports ring_frame_ms (mean of the ring frames), after_ms (mean of the frames after it),
// worst_frame_ms (the slowest frame timed), first_ring_worst_ms (the slowest frame of the scene's
// first such ring, untimed: its bodies and contacts are the first of their number) and ring_foes
// (foes a ring placed, mean).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/CrowdScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/Settings.h"
#include "game/RegisterKinds.h"
#include "game/combat/Health.h"
#include "game/core/Tags.h"
#include "game/core/TimeManager.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/Targettable.h"
#include "game/levels/LevelManager.h"
#include "game/pools/ObjectPoolManager.h"

namespace {

constexpr float kFrame = 1.0f / 60;  // the game's headless frame
constexpr int kAfterFrames = 30;     // the foes' first steering and the ring's first contacts
// With a low pool, the ring's first this-many hand-outs come before the refill.
constexpr size_t kBeforeRefill = 20;
// More than the largest ring of the minutes timed takes (12 x 1.5 x 16 at 900 s).
constexpr size_t kWholeRing = 400;

class RingScene {
 public:
  RingScene() : engine_(bench::PrepareMainSceneBench()) {
    engine_.AddSystem(physics_);
    engine_.AddSystem(audio_);
    engine_.AddSystem(render_);
    engine::Font::Default().Prepare();  // as the game does while loading
    if (!engine_.LoadScene("MainScene", error_)) return;
    engine_.RunFrame(kFrame);
    // Play, not menus: past the waiting screen, no level-up choice, a hero that stays.
    game::TimeManager::Unpause();
    game::LevelManager::Instance().Object().SetActive(false);
    game::EnemyTarget::Instance().Object().GetBehaviour<game::Health>()->invincible = true;
  }
  ~RingScene() {
    engine_.Quit();  // an application quit: the hero's teardown asks for no result dialog
    engine_.RemoveSystem(render_);
    engine_.RemoveSystem(audio_);
    engine::log::SetStderrEnabled(true);
  }
  RingScene(const RingScene&) = delete;
  RingScene& operator=(const RingScene&) = delete;

  const std::string& Error() const { return error_; }

  // The spawner one frame short of the minute's rings, with the wave and mini-boss timers just
  // reset, every foe back in the pool and the pool holding `inPool` foes; with 0, more than the
  // largest ring takes, so it never runs low.
  void ReadyRing(int minute, size_t inPool) {
    game::ObjectPoolManager& pools = game::ObjectPoolManager::Instance();
    ReturnAll();
    while (inPool == 0 && pools.enemyQueue->Count() < kWholeRing) {
      const game::PoolQueue before = pools.enemyQueue;
      while (pools.enemyQueue == before) Hold();  // the hand-out that finds it low refills it
      ReturnAll();
    }
    while (inPool > 0 && pools.enemyQueue->Count() > inPool) Hold();
    engine_.RunFrame(kFrame);  // the returns settle
    const float t = static_cast<float>(minute) * 60;
    game::TimeManager::Instance().SetElapsedTime(t - kFrame);
    game::EnemySpawnManager& spawner = game::EnemySpawnManager::Instance();
    spawner.numEnemies = 5 + minute / 2;  // one more every two minutes
    spawner.timeSinceSpawn = spawner.timeSinceMiniBoss = spawner.timeSincePlusEnemy = 0;
    spawner.timeSinceSpawn2 = game::EnemySpawnManager::manyEnemiesSpawnCooldown;
    spawner.timeSinceSpawn3 =
        minute % 5 == 0 ? game::EnemySpawnManager::manyManyEnemiesSpawnCooldown : 0;
  }
  double TimedFrame() {
    const auto start = std::chrono::steady_clock::now();
    engine_.RunFrame(kFrame);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  }
  // Every foe about, and every one held out of play, back in the pool.
  void ReturnAll() {
    game::ObjectPoolManager& pools = game::ObjectPoolManager::Instance();
    for (const auto& t :
         std::vector<engine::Ref<game::Targettable>>(game::Targettable::AllTargets()))
      if (t && t->Object().CompareTag(game::tags::kEnemy))
        pools.EnqueueObject(t->Object(), pools.enemyQueue);
    for (engine::Ref<engine::SceneObject>& held : held_)
      if (held) pools.EnqueueObject(*held, pools.enemyQueue);
    held_.clear();
  }
  // A foe out of the pool and out of play (elsewhere in the run, as far as a ring goes).
  void Hold() {
    game::ObjectPoolManager& pools = game::ObjectPoolManager::Instance();
    if (engine::SceneObject* foe = pools.DequeueObject(pools.enemyQueue)) {
      foe->SetActive(false);
      held_.emplace_back(foe);
    }
  }
  int FoesPlaced() const {
    const game::SpawnCounts& counts = game::EnemySpawnManager::Instance().Counts();
    return counts.enemiesByKind[4] + counts.enemiesByKind[5];
  }

 private:
  engine::Engine engine_;
  engine::PhysicsWorld physics_;
  engine::AudioSystem audio_{engine::AudioBackend::Silent};
  engine::RenderSystem render_;  // headless, as the game's headless runs
  std::string error_;
  std::vector<engine::Ref<engine::SceneObject>> held_;
};

// One ring and the frames after it, timed frame by frame.
struct RingTimes {
  double ringMs = 0, afterMs = 0, worstMs = 0;
};
RingTimes TimeRing(RingScene& scene, int minute, size_t inPool) {
  scene.ReadyRing(minute, inPool);
  RingTimes times;
  times.ringMs = times.worstMs = scene.TimedFrame();
  for (int f = 0; f < kAfterFrames; ++f) {
    const double ms = scene.TimedFrame();
    times.afterMs += ms;
    times.worstMs = std::max(times.worstMs, ms);
  }
  return times;
}

void BM_RingSpawn(benchmark::State& state) {
  const int minute = static_cast<int>(state.range(0));
  const bool lowPool = state.range(1) != 0;
  RingScene scene;
  if (!scene.Error().empty()) {
    state.SkipWithError(scene.Error().c_str());
    return;
  }
  const size_t inPool = lowPool ? game::ObjectPoolManager::kRefillAt + kBeforeRefill : 0;
  // The scene's first ring of this size is slower than the rest: reported on its own.
  const RingTimes cold = TimeRing(scene, minute, inPool);
  double ringMs = 0, afterMs = 0, worstMs = 0;
  const int placedBefore = scene.FoesPlaced();
  for (auto _ : state) {
    const RingTimes ring = TimeRing(scene, minute, inPool);
    ringMs += ring.ringMs;
    afterMs += ring.afterMs;
    worstMs = std::max(worstMs, ring.worstMs);
    state.SetIterationTime((ring.ringMs + ring.afterMs) / 1000);
  }
  const double rings = static_cast<double>(state.iterations());
  state.counters["ring_frame_ms"] = ringMs / rings;
  state.counters["after_ms"] = afterMs / (rings * kAfterFrames);
  state.counters["worst_frame_ms"] = worstMs;
  state.counters["first_ring_worst_ms"] = cold.worstMs;
  state.counters["ring_foes"] = (scene.FoesPlaced() - placedBefore) / rings;
}
BENCHMARK(BM_RingSpawn)
    ->ArgNames({"minute", "low_pool"})
    ->Args({15, 0})
    ->Args({15, 1})
    ->Args({16, 0})
    ->Args({16, 1})
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
