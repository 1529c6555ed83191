// Bosses shattering: 50 of them destroyed in one frame, each bursting into the pixel debris of
// its sprite, then the frames while the debris flies and lands (about 1.5 s of play). Argument
// 0: headless (no renderer, as the game's headless runs), 1: drawn by the software renderer at a
// tiny 54 x 96 output, so the figure is the debris and its draw list more than the pixels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/TinyBenchEngine.h"
#include "engine/loop/Engine.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/RegisterKinds.h"

namespace {

constexpr int kBosses = 50;
constexpr float kFrame = 1.0f / 60;
constexpr int kDebrisFrames = 95;  // debris lives at most 1.5 s

void BM_Shatter(benchmark::State& state) {
  const bool drawn = state.range(0) != 0;
  game::RegisterKinds();
  bench::TinyBenchEngine tiny(drawn);
  engine::Engine& engine = tiny.engine;
  engine::RenderSystem& render = tiny.render;
  // The boss as the game's shatter sees it: its sprite on a child, the game's quad template.
  const std::string scene = R"({"name": "Shatter", "objects": [
      {"name": "Camera", "position": [0, 0, -10], "behaviours": [
        {"kind": "Camera", "fields": {"OrthographicSize": 7}}]},
      {"name": "Settings", "behaviours": [{"kind": "RenderSettings", "fields": {
        "SortingLayers": ["Floor", "Decoration", "Default", "Enemy", "Player", "Effects"]}}]},
      {"name": "Pixel"},
      {"name": "Boss", "active": false, "behaviours": [
        {"kind": "PixelExplosionOnDestroy", "fields": {"QuadTemplate": {"template": "PixelQuad"}}}],
       "children": [{"name": "Body", "behaviours": [
        {"kind": "SpriteRenderer", "fields": {"Sprite": "boss_dog_king", "SortingLayer": "Enemy"}}]}]}]})";
  std::string error;
  if (!engine.LoadSceneFromText("Shatter", scene, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Scene& s = engine.ActiveScene();
  engine::SceneObject& boss = s.Root(3);  // inactive: it stays out of play, its clones come in
  engine::SceneObject& pixel = *s.Find("Pixel");

  double timedMs = 0, shatterMs = 0;
  int64_t timedFrames = 0;
  uint64_t debrisAllocations = 0;
  size_t quads = 0;
  int drawnItems = 0, drawCalls = 0;  // in the first frame of debris
  std::vector<engine::Ref<engine::SceneObject>> bosses;
  auto timedFrame = [&] {
    const auto start = std::chrono::steady_clock::now();
    engine.RunFrame(kFrame);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    timedMs += ms;
    ++timedFrames;
    return ms;
  };
  for (auto _ : state) {
    // Untimed: the bosses come into play, spread over the view.
    bosses.clear();
    for (int i = 0; i < kBosses; ++i) {
      engine::SceneObject& b = s.Clone(boss, {(i % 5) * 0.8f - 1.6f, (i / 5) * 1.2f - 5.4f, 0});
      b.SetActive(true);
      bosses.emplace_back(&b);
    }
    engine.RunFrame(kFrame);

    double cycleMs = 0;
    for (auto& b : bosses) s.Destroy(*b);
    const double shatter = timedFrame();
    shatterMs += shatter;
    cycleMs += shatter;
    quads = 0;
    for (size_t c = 0; c < pixel.ChildCount(); ++c) quads += pixel.Child(c).ChildCount();
    const uint64_t before = bench::Allocations();
    for (int f = 0; f < kDebrisFrames; ++f) {
      cycleMs += timedFrame();
      if (f == 0) drawnItems = render.DrawnItems(), drawCalls = render.DrawCalls();
    }
    debrisAllocations += bench::Allocations() - before;
    state.SetIterationTime(cycleMs / 1000);

    // Untimed: the empty containers go, so every cycle starts alike.
    for (size_t c = 0; c < pixel.ChildCount(); ++c) s.Destroy(pixel.Child(c));
    engine.RunFrame(kFrame);
  }
  const double cycles = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = timedMs / static_cast<double>(timedFrames);
  state.counters["shatter_frame_ms"] = shatterMs / cycles;
  state.counters["quads"] = static_cast<double>(quads);
  state.counters["drawn"] = drawnItems;
  state.counters["draw_calls"] = drawCalls;
  state.counters["allocations_per_debris_frame"] =
      static_cast<double>(debrisAllocations) / (cycles * kDebrisFrames);
}
BENCHMARK(BM_Shatter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
