// Frame dispatch and cloning costs of the scene.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"

namespace {

class Ticker : public engine::Behaviour {
 public:
  int ticks = 0;
  void OnFrame() override { ++ticks; }
};

class Payload : public engine::Behaviour {
 public:
  float speed = 1;
  engine::Ref<engine::SceneObject> target;
};

// One per-frame pass over 10,000 active behaviours; reports the cost of one behaviour call.
void BM_FrameDispatch(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Engine engine;
  for (int i = 0; i < count; ++i) engine.ActiveScene().CreateObject("T").AddBehaviour<Ticker>();
  engine.RunFrame(1.0f / 60);  // starts them
  for (auto _ : state) engine.ActiveScene().RunPhase(engine::kPhaseFrame);
  state.counters["per_call"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch)->Arg(10000);

// Cloning a template of five objects (a root with four parts, two behaviours each), then
// destroying the clones in batches outside the timing.
void BM_CloneTemplate(benchmark::State& state) {
  engine::Engine engine;
  engine::Scene& scene = engine.ActiveScene();
  auto root = std::make_unique<engine::SceneObject>("Foe");
  root->AddBehaviour<Payload>();
  root->AddBehaviour<Ticker>();
  engine::SceneObject& templ = scene.AddTemplate(std::move(root));
  for (int i = 0; i < 4; ++i) {
    auto& part = scene.CreateObject("Part");
    part.AddBehaviour<Payload>().target = &templ;
    part.AddBehaviour<Ticker>();
    part.SetParent(&templ, false);
  }
  int made = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&scene.Clone(templ, {1, 2}));
    if (++made == 1000) {
      state.PauseTiming();
      for (size_t i = 0; i < scene.RootCount(); ++i) scene.Destroy(scene.Root(i));
      scene.CommitDestroys();
      made = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_CloneTemplate);

}  // namespace
