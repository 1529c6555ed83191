// Experience gems on the field: one whole frame of the real main scene (bench/CrowdScene.h,
// the spawner off, no foes) with N gems lying about the hero, 1 to 12 units out. Each frame
// every gem checks its age and its distance to the hero; the tenth of them dropped within its
// pickup radius eases in and is collected, and each gem collected is dropped again at its spot
// (as kills keep dropping them), so the field stays at N with gems always arriving. With the
// second argument 1 a watermelon's pull is on: every gem within 8 units closes in each frame.
//
// Arguments: gems, pull. /0/0 is the frame without gems: what is left of /2000/0 above it is
// the gems' share of the frame. Reports ms per frame, gems collected per frame and
// allocations per frame (expected: none, pools and all).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/CrowdScene.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/items/BoxManager.h"
#include "game/levels/LevelManager.h"

namespace {

struct Spot {
  engine::Vec2 at;
  engine::Ref<engine::SceneObject> gem;
};

std::vector<Spot> Spots(int count) {
  engine::Random random(7);
  std::vector<Spot> spots(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // One in ten within the pickup radius of 0.5, the rest scattered out to 12 units.
    const float r = i % 10 == 0 ? random.Range(0.3f, 0.48f) : random.Range(1.0f, 12.0f);
    const float a = random.Range(0.0f, 360.0f) * engine::kDegToRad;
    spots[static_cast<size_t>(i)].at = {r * std::cos(a), r * std::sin(a)};
  }
  return spots;
}

// Drops a gem on every spot whose gem was collected (or never dropped); how many it dropped.
int Refill(std::vector<Spot>& spots) {
  game::LevelManager& levels = game::LevelManager::Instance();
  int dropped = 0;
  for (Spot& spot : spots) {
    if (spot.gem && spot.gem->ActiveSelf()) continue;
    levels.SpawnGem(spot.at);
    spot.gem = levels.gemGO;
    ++dropped;
  }
  return dropped;
}

void BM_GemsFrame(benchmark::State& state) {
  bench::CrowdScene scene;
  if (!scene.Error().empty()) {
    state.SkipWithError(scene.Error().c_str());
    return;
  }
  game::EnemySpawnManager::Instance().Object().SetActive(false);
  game::BoxManager& boxes = game::BoxManager::Instance();
  std::vector<Spot> spots = Spots(static_cast<int>(state.range(0)));
  Refill(spots);
  for (int i = 0; i < 120; ++i) {  // the pools grow to what the churn needs
    boxes.flag = state.range(1) != 0;
    scene.Frame();
    Refill(spots);
  }

  int64_t collected = 0;
  const uint64_t allocations = bench::Allocations();
  for (auto _ : state) {
    boxes.flag = state.range(1) != 0;  // the watermelon's own timer would end the pull
    scene.Frame();
    collected += Refill(spots);
  }
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::Allocations() - allocations), benchmark::Counter::kAvgIterations);
  state.counters["collected_per_frame"] =
      benchmark::Counter(static_cast<double>(collected), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GemsFrame)
    ->Args({0, 0})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
