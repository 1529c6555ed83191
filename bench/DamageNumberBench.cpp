// 2,000 damage numbers alive at once on the real scene: each frame the numbers that finished
// are shown again from the pool (about 83 a frame at 60 frames a second), every number rises
// and fades, and the frame is drawn offscreen. Reports ms per frame with and without drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "game/RegisterKinds.h"
#include "game/core/TimeManager.h"
#include "game/effects/DamageText.h"
#include "game/pools/ObjectPoolManager.h"

namespace {

constexpr int kNumbers = 2000;

void DamageNumbers(benchmark::State& state, bool draw, int width = 540, int height = 960) {
  engine::log::SetStderrEnabled(false);
  game::RegisterKinds();
  engine::SpriteLibrary::Global().LoadFolder(PAWSTORM_ASSETS_DIR "/sprites");
  engine::Engine engine({.assetsDir = PAWSTORM_ASSETS_DIR});
  engine::PhysicsWorld physics;
  engine::AudioSystem audio(engine::AudioBackend::Silent);
  engine.AddSystem(physics);
  engine.AddSystem(audio);
  auto render = draw ? std::make_unique<engine::RenderSystem>(engine::Offscreen{width, height})
                     : std::make_unique<engine::RenderSystem>();
  engine.AddSystem(*render);
  std::string error;
  if (!engine.LoadScene("MainScene", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine.RunFrame(1.0f / 60);
  game::TimeManager::Unpause();  // past the waiting screen: the numbers rise and fade
  game::ObjectPoolManager& pools = game::ObjectPoolManager::Instance();
  engine::Random random(7);
  std::vector<engine::Ref<engine::SceneObject>> shown(kNumbers);
  auto refill = [&] {
    for (auto& slot : shown) {
      if (slot && slot->ActiveSelf()) continue;
      engine::SceneObject* number = pools.DequeueObject(pools.damageTxtQueue);
      auto* text = number->GetBehaviour<game::DamageText>();
      text->alpha.a = 1;
      number->SetPosition({random.Range(-3.5f, 3.5f), random.Range(-6.5f, 6.5f), 0});
      text->DisplayDamage(static_cast<float>(random.Range(1, 400)), random.Range(0, 10) == 0);
      slot = number;
    }
  };
  for (int i = 0; i < 30; ++i) {  // every number has been shown and returned at least once
    refill();
    engine.RunFrame(1.0f / 60);
  }
  const uint64_t allocations = bench::Allocations();
  for (auto _ : state) {
    refill();
    engine.RunFrame(1.0f / 60);
  }
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::Allocations() - allocations), benchmark::Counter::kAvgIterations);
  state.counters["pool_left"] = static_cast<double>(pools.damageTxtQueue->Count());
  engine.RemoveSystem(*render);
  engine::log::SetStderrEnabled(true);
}

void BM_DamageNumbers2000_Update(benchmark::State& state) { DamageNumbers(state, false); }
void BM_DamageNumbers2000_UpdateAndDraw(benchmark::State& state) { DamageNumbers(state, true); }
// The same frame drawn into a 9 x 16 picture: the engine's own share of drawing (culling,
// glyph quads, sorting, batching) without the software renderer's pixel filling, which a
// window's GPU renderer does instead.
void BM_DamageNumbers2000_UpdateAndDrawTinyOutput(benchmark::State& state) {
  DamageNumbers(state, true, 9, 16);
}
BENCHMARK(BM_DamageNumbers2000_UpdateAndDrawTinyOutput)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DamageNumbers2000_Update)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DamageNumbers2000_UpdateAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
