// One whole simulated frame of the real main scene with a crowd of ordinary enemies packed
// around the hero (bench/CrowdScene.h): every foe steers (EnemyAI), its controller sets its
// velocity, the physics step resolves the crowd and the hero, contact damage runs on every
// touching pair, health and flashes tick, and the spawner keeps adding its waves. The argument
// is the crowd's size.
//
// Reports ms per frame, live foes at the end, contacts the step delivered, allocations per
// frame and the process's peak resident memory.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/CrowdScene.h"
#include "game/enemies/Targettable.h"

namespace {

void BM_SimulationFrame(benchmark::State& state) {
  const int crowd = static_cast<int>(state.range(0));
  bench::CrowdScene scene;
  if (!scene.Error().empty()) {
    state.SkipWithError(scene.Error().c_str());
    return;
  }
  scene.PlaceCrowd(crowd);

  const uint64_t allocations = bench::Allocations();
  for (auto _ : state) scene.Frame();
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::Allocations() - allocations), benchmark::Counter::kAvgIterations);
  state.counters["live_foes"] = static_cast<double>(game::Targettable::AllTargets().size());
  state.counters["contacts_per_foe"] =
      static_cast<double>(scene.Physics().ContactCount()) / static_cast<double>(crowd);
  state.counters["touching_per_foe"] =
      static_cast<double>(scene.Physics().TouchingCount()) / static_cast<double>(crowd);
  state.counters["peak_rss_MB"] = bench::PeakResidentMegabytes();
}
BENCHMARK(BM_SimulationFrame)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
