// World text in bulk: 2000 damage-number style labels, every one fading and drifting each frame,
// drawn offscreen by the software renderer at the default portrait size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldText.h"
#include "engine/scene/SceneObject.h"

namespace {

void WorldTexts(benchmark::State& state, int width, int height) {
  constexpr int kCount = 2000;
  engine::RegisterRenderKinds();
  engine::Engine engine;
  engine::RenderSystem render(engine::Offscreen{width, height});
  engine.AddSystem(render);
  engine::Scene& scene = engine.ActiveScene();
  scene.CreateObject("Camera").AddBehaviour<engine::Camera>().SetOrthographicSize(7);

  std::vector<engine::Ref<engine::WorldText>> texts;
  std::vector<engine::Vec3> home;
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / static_cast<float>(1 << 24);
  };
  for (int i = 0; i < kCount; ++i) {
    auto& o = scene.CreateObject("Damage");
    const engine::Vec3 at{(next() - 0.5f) * 7.5f, (next() - 0.5f) * 13.5f, 0};
    o.SetPosition(at);
    auto& t = o.AddBehaviour<engine::WorldText>();
    t.SetText(i % 10 == 0 ? "<color=#ffd200>" + std::to_string(i % 1000) + "</color>"
                          : std::to_string(i % 1000));
    t.SetFontSize(0.4f);
    if (i % 4 == 0) t.SetOutlineWidth(1);
    texts.emplace_back(t);
    home.push_back(at);
  }
  engine.RunFrame(1.0f / 60);  // rasterises the digits and sizes every buffer

  int frame = 0;
  double updateMs = 0, frameMs = 0;
  for (auto _ : state) {
    ++frame;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCount; ++i) {
      engine::WorldText& t = *texts[i];
      const float phase = frame * 0.02f + i * 0.37f;
      t.SetColor({1, 1, 1, 0.5f + 0.5f * std::sin(phase)});
      t.Object().SetPosition(home[i] + engine::Vec3{0, std::fmod(phase, 1.0f) * 0.5f, 0});
    }
    const auto updated = std::chrono::steady_clock::now();
    engine.RunFrame(1.0f / 60);
    const auto drawn = std::chrono::steady_clock::now();
    updateMs += std::chrono::duration<double, std::milli>(updated - start).count();
    frameMs += std::chrono::duration<double, std::milli>(drawn - updated).count();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["update_ms"] = updateMs / n;  // colour and position of every label
  state.counters["frame_ms"] = frameMs / n;    // collect, sort, batch and draw
  state.counters["draw_calls"] = render.DrawCalls();
  state.counters["drawn"] = render.DrawnItems();
}
// The default portrait window.
void BM_WorldText_2000(benchmark::State& state) { WorldTexts(state, 540, 960); }
// The same labels on a 9x16-pixel output: what remains is the engine's share (layout checks,
// culling, glyph quads, sorting, batching) and the renderer's per-quad overhead.
void BM_WorldText_2000TinyOutput(benchmark::State& state) { WorldTexts(state, 9, 16); }
BENCHMARK(BM_WorldText_2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorldText_2000TinyOutput)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
