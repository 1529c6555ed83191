// Drawing a crowd: thousands of sprite renderers, all in view and moving every frame, drawn by
// the software renderer offscreen (the slowest target the game runs on).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/PixelArt.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

namespace {

// A 16x16 round creature: an outlined disc with transparent corners, like the game's art.
engine::PixelArt Creature(engine::Color32 fur) {
  engine::PixelArt art;
  art.width = art.height = 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const float d = std::hypot(x - 7.5f, y - 7.5f);
      art.pixels.push_back(d > 7.5f   ? engine::Color32{}
                           : d > 6.5f ? engine::Color32{27, 27, 36, 255}
                                      : fur);
    }
  return art;
}

void DrawSprites(benchmark::State& state, int width, int height) {
  const int count = static_cast<int>(state.range(0));
  engine::RegisterRenderKinds();
  engine::Engine engine;
  engine::SpriteLibrary library;
  const engine::Sprite* sprites[] = {
      library.Add("orange", Creature({240, 138, 36, 255})),
      library.Add("grey", Creature({150, 150, 160, 255})),
      library.Add("green", Creature({90, 170, 80, 255})),
      library.Add("purple", Creature({140, 80, 170, 255})),
  };
  engine::RenderSystem render(engine::Offscreen{width, height});
  engine.AddSystem(render);

  engine::Scene& scene = engine.ActiveScene();
  auto& camera = scene.CreateObject("Camera").AddBehaviour<engine::Camera>();
  camera.SetOrthographicSize(7);  // the game's view: 14 units tall
  std::vector<engine::Ref<engine::SceneObject>> objects;
  std::vector<engine::Vec3> home;
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / static_cast<float>(1 << 24);
  };
  for (int i = 0; i < count; ++i) {
    auto& o = scene.CreateObject("Foe");
    const engine::Vec3 at{(next() - 0.5f) * 7.5f, (next() - 0.5f) * 13.5f, 0};
    o.SetPosition(at);
    auto& r = o.AddBehaviour<engine::SpriteRenderer>();
    r.SetSprite(sprites[i % 4]);
    r.SetFlipX(i % 2 == 1);
    if (i % 50 == 0) r.SetFlashAmount(1);  // a few are being hit
    objects.emplace_back(o);
    home.push_back(at);
  }
  engine.RunFrame(1.0f / 60);  // uploads the atlas and sizes every buffer

  int frame = 0;
  double frameMs = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < count; ++i) {
      const float t = frame * 0.05f + i;
      objects[i]->SetPosition(home[i] + engine::Vec3{0.2f * std::sin(t), 0.2f * std::cos(t), 0});
    }
    const auto start = std::chrono::steady_clock::now();
    engine.RunFrame(1.0f / 60);
    frameMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["draw_calls"] = render.DrawCalls();
  state.counters["drawn"] = render.DrawnItems();
  // The engine frame alone (drawing is nearly all of it), without moving the objects.
  state.counters["ms_per_frame"] = frameMs / static_cast<double>(state.iterations());
}

// The default portrait window, and a full-HD phone screen.
void BM_DrawSprites(benchmark::State& state) { DrawSprites(state, 540, 960); }
void BM_DrawSprites1080x1920(benchmark::State& state) { DrawSprites(state, 1080, 1920); }
// The same world seen on a 9x16-pixel output: sprites cover about one pixel, so what remains is
// the engine's share (culling, sorting, batching) and the renderer's per-quad overhead.
void BM_DrawSpritesTinyOutput(benchmark::State& state) { DrawSprites(state, 9, 16); }
BENCHMARK(BM_DrawSprites)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawSprites1080x1920)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawSpritesTinyOutput)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
