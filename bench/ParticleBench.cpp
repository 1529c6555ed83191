// Particle effects in bulk: 200 looping systems of 20 particles each, simulated and drawn
// offscreen by the software renderer at the default portrait size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

namespace {

void BM_Particles_200x20(benchmark::State& state) {
  engine::RegisterRenderKinds();
  engine::Engine engine;
  engine::RenderSystem render(engine::Offscreen{540, 960});
  engine.AddSystem(render);
  std::string scene = R"({"name": "Fx", "objects": [
      {"name": "Camera", "behaviours": [{"kind": "Camera", "fields": {"OrthographicSize": 7}}]})";
  // 20 alive at any time: a burst of 20 living 1 s, then 20 a second for as long as it runs.
  for (int i = 0; i < 200; ++i)
    scene += R"(, {"name": "Fx", "position": [)" + std::to_string((i % 10) * 0.75f - 3.4f) + ", " +
             std::to_string((i / 10) * 0.65f - 6.2f) + R"(], "behaviours": [
        {"kind": "ParticleSystem", "fields": {"Burst": 20, "Rate": 20, "Duration": -1,
         "Lifetime": [1, 1], "Speed": [0.5, 1.5], "Gravity": 1, "Drag": 0.5,
         "StartSize": [0.1, 0.2], "EndSize": 0.2, "StartColor": [1, 0.7, 0.2, 1]}}]})";
  scene += "]}";
  std::string error;
  if (!engine.LoadSceneFromText("Fx", scene, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 90; ++i) engine.RunFrame(1.0f / 60);  // past the first burst: steady

  double frameMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.RunFrame(1.0f / 60);
    frameMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["frame_ms"] = frameMs / static_cast<double>(state.iterations());
  state.counters["draw_calls"] = render.DrawCalls();
  state.counters["drawn"] = render.DrawnItems();
}
BENCHMARK(BM_Particles_200x20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
