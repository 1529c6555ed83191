// One whole simulated frame of the real main scene with a crowd of ordinary enemies packed
// around the hero: every foe steers (EnemyAI), its controller sets its velocity, the physics
// step resolves the crowd and the hero, contact damage runs on every touching pair, health and
// flashes tick, and the spawner keeps adding its waves. The argument is the crowd's size.
//
// Foes farther than 10 units from the hero go back to the pool at their next steering update,
// so a crowd of 5,000 only stays whole if it fits inside that leash. The crowd is therefore
// dressed at one small size (the same for every argument, so the figures compare): packed as
// tightly as a crowd of full-sized foes, touching the same number of neighbours each, which is
// what the physics cost depends on.
//
// Each frame lasts one physics step (0.02 s), so every timed frame includes a step: the costly
// case, where a 60 Hz frame includes one only five times out of six.
//
// Reports ms per frame, live foes at the end, contacts the step delivered, allocations per
// frame and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/Settings.h"
#include "game/RegisterKinds.h"
#include "game/combat/Health.h"
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/Targettable.h"
#include "game/pools/ObjectPoolManager.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kSettleFrames = 150;  // the crowd packs against the hero before timing
constexpr float kLeash = 9.5f;      // the largest crowd fits inside the 10-unit recycling leash
constexpr int kLargestCrowd = 5000;
// Child 0's scale that makes kLargestCrowd foes fill the leash's disc at packing density.
const float kCrowdScale = [] {
  constexpr float kPacking = 0.85f, kColliderRadius = 0.36f;
  const float radius = std::sqrt(kPacking * kLeash * kLeash / kLargestCrowd);
  return radius / kColliderRadius;
}();

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

// Spots along an Archimedean spiral from the hero outwards, one crowd spacing apart along it and
// between its turns, so the largest crowd fills the leash's disc. Neighbours along the spiral are
// taken from the pool one after the other, as a wave's members are.
std::vector<engine::Vec3> CrowdSpots() {
  const float spacing = kLeash * std::sqrt(3.14159265f / kLargestCrowd);
  const float perTurn = spacing / (2 * 3.14159265f);
  std::vector<engine::Vec3> spots;
  float angle = 2 * 3.14159265f;  // start one turn out, clear of the hero
  while (static_cast<int>(spots.size()) < kLargestCrowd) {
    const float r = perTurn * angle;
    spots.push_back({r * std::cos(angle), r * std::sin(angle), 0});
    angle += spacing / std::sqrt(r * r + perTurn * perTurn);
  }
  return spots;
}

void BM_SimulationFrame(benchmark::State& state) {
  const int crowd = static_cast<int>(state.range(0));
  engine::log::SetStderrEnabled(false);
  engine::InstallSettings(engine::MakeMemorySettings());
  game::RegisterKinds();
  engine::SpriteLibrary::Global().LoadFolder(PAWSTORM_ASSETS_DIR "/sprites");
  engine::Engine engine({.assetsDir = PAWSTORM_ASSETS_DIR});
  engine::PhysicsWorld physics;
  engine::AudioSystem audio(engine::AudioBackend::Silent);
  engine::RenderSystem render;  // headless, as the game's headless runs
  engine.AddSystem(physics);
  engine.AddSystem(audio);
  engine.AddSystem(render);
  std::string error;
  if (!engine.LoadScene("MainScene", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine.RunFrame(kStep);

  // A hero that outlasts the benchmark, so the crowd keeps pressing on it.
  game::Health* hero = game::EnemyTarget::Instance().Object().GetBehaviour<game::Health>();
  hero->maxHp = hero->currentHp = 1e30f;
  game::ObjectPoolManager& pools = game::ObjectPoolManager::Instance();
  const std::vector<engine::Vec3> spots = CrowdSpots();
  for (int i = 0; i < crowd; ++i) {
    engine::SceneObject* foe = pools.DequeueObject(pools.enemyQueue);
    foe->SetPosition(spots[static_cast<size_t>(i)]);
    foe->Child(0).SetLocalScale({kCrowdScale, kCrowdScale, 1});
  }
  for (int i = 0; i < kSettleFrames; ++i) engine.RunFrame(kStep);

  const uint64_t allocations = bench::Allocations();
  for (auto _ : state) engine.RunFrame(kStep);
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::Allocations() - allocations), benchmark::Counter::kAvgIterations);
  state.counters["live_foes"] = static_cast<double>(game::Targettable::AllTargets().size());
  state.counters["contacts_per_foe"] =
      static_cast<double>(physics.ContactCount()) / static_cast<double>(crowd);
  state.counters["touching_per_foe"] =
      static_cast<double>(physics.TouchingCount()) / static_cast<double>(crowd);
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
  engine.Quit();  // an application quit: the hero's teardown asks for no result dialog
  engine.RemoveSystem(render);
  engine.RemoveSystem(audio);
  engine::log::SetStderrEnabled(true);
}
BENCHMARK(BM_SimulationFrame)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
