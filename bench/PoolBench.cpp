// Pool hand-out and return: the cost of one dequeue + enqueue cycle of a pooled enemy-sized
// object, and the heap allocations it makes (expected: none).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "game/RegisterKinds.h"
#include "game/pools/ObjectPoolManager.h"

namespace {

class Part : public engine::Behaviour {
 public:
  float value = 1;
  // Two of these sit on the template, so a hand-out that enables the object has hooks to call.
  void OnEnabled() override { value += 1; }
};

void BM_PoolCycle(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  game::RegisterKinds();
  engine::Engine engine;
  engine::Scene& scene = engine.ActiveScene();
  auto root = std::make_unique<engine::SceneObject>("Foe");
  root->AddBehaviour<Part>();
  root->AddBehaviour<Part>();
  // The move leaves `root` empty, so the template is reached through `foe` from here on.
  engine::SceneObject& foe = scene.AddTemplate(std::move(root));

  auto& holder = scene.CreateObject("ObjectPoolManager");
  // Kept inactive until `objectInfo` has an entry for each queue, all sharing the one template.
  holder.SetActive(false);
  auto& pool = holder.AddBehaviour<game::ObjectPoolManager>();
  for (int i = 0; i < game::ObjectPoolManager::kQueueCount; ++i)
    pool.objectInfo.push_back({&foe, 200, nullptr});
  holder.SetActive(true);
  engine.RunFrame(1.0f / 60);

  // Read after the setup and first frame, so building the pool isn't counted.
  const uint64_t before = bench::Allocations();
  for (auto _ : state) {
    engine::SceneObject* o = pool.DequeueObject(pool.enemyQueue);
    // Goes back to the queue it came from, so cycles don't drain it.
    pool.EnqueueObject(*o, pool.enemyQueue);
  }
  // Averaged over iterations: 500 allocations in 1,000 cycles would show as 0.5.
  state.counters["allocations_per_cycle"] = benchmark::Counter(
      static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  engine::log::SetStderrEnabled(true);
}
BENCHMARK(BM_PoolCycle);

}  // namespace
