// One whole simulated frame of the real main scene with a crowd of the spawner's foes, at their
// real sizes, packed around the hero (bench/CrowdScene.h): every foe steers (EnemyAI), its
// controller sets its velocity, the physics step resolves the crowd and the hero, contact damage
// runs where foes touch the hero, and health and flashes tick. The argument is the crowd's size,
// which holds for every timed frame (the case fails otherwise: a crowd that melted away would
// time less and less work).
//
// Reports ms per frame, live foes, the physics contacts per foe (pairs whose fattened boxes
// overlap, and those touching), allocations per frame, the crowd's disc radius, its smallest and
// largest foe (collider radii) and this case's peak resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/CrowdScene.h"

namespace {

void BM_SimulationFrame(benchmark::State& state) {
  const int crowd = static_cast<int>(state.range(0));
  bench::StartPeakResident();
  bench::CrowdScene scene;
  if (!scene.Error().empty()) {
    state.SkipWithError(scene.Error().c_str());
    return;
  }
  scene.PlaceCrowd(crowd);

  size_t fewest = bench::CrowdScene::LiveFoes(), most = fewest;
  const uint64_t allocations = bench::Allocations();
  for (auto _ : state) {
    scene.Frame();
    const size_t live = bench::CrowdScene::LiveFoes();
    fewest = std::min(fewest, live);
    most = std::max(most, live);
  }
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::Allocations() - allocations), benchmark::Counter::kAvgIterations);
  state.counters["live_foes"] = static_cast<double>(bench::CrowdScene::LiveFoes());
  state.counters["contacts_per_foe"] =
      static_cast<double>(scene.Physics().ContactCount()) / static_cast<double>(crowd);
  state.counters["touching_per_foe"] =
      static_cast<double>(scene.Physics().TouchingCount()) / static_cast<double>(crowd);
  state.counters["disc_radius"] = scene.DiscRadius();
  state.counters["foe_radius_min"] = scene.SmallestFoe();
  state.counters["foe_radius_max"] = scene.LargestFoe();
  state.counters["peak_rss_MB"] = bench::PeakResidentMegabytes();
  const size_t wanted = static_cast<size_t>(crowd);
  if (fewest != wanted || most != wanted) {
    const std::string error = "the crowd did not hold: " + std::to_string(fewest) + " to " +
                              std::to_string(most) + " live foes";
    state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_SimulationFrame)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
