// The engine's physics step alone (no game code) for a crowd of foe-sized circles pressing on a
// hero that stands in the middle, under the crowd solver and under Box2D: first argument the
// crowd's size, second 1 for the crowd solver, 0 for Box2D. The foes are as the game builds them
// (body on the object, circle on a child), radius 0.405 to 0.792, mass 1, steering at 0.8 units
// a second toward the hero, 10 velocity and 3 position iterations as the main scene has. One
// engine frame per step, so the transform sync with the objects is in the figure.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/CrowdScene.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"

namespace {

constexpr float kStepSeconds = 0.02f;
constexpr float kSpeed = 0.8f;
constexpr float kPacking = 0.8f;

class TowardTheMiddle : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> body;
  void OnPhysicsStep() override {
    engine::Rigidbody* rb = body.Get();
    if (!rb) return;
    const engine::Vec2 p = rb->Position();
    const float length = p.Magnitude();
    rb->SetVelocity(length > 1e-3f ? p * (-kSpeed / length) : engine::Vec2{});
  }
};

class StandStill : public engine::Behaviour {
 public:
  void OnPhysicsStep() override { GetBehaviour<engine::Rigidbody>()->SetVelocity({}); }
};

struct SolverScene {
  engine::Engine engine{{.assetsDir = {}, .fixedStep = kStepSeconds}};
  engine::PhysicsWorld world;

  SolverScene(int count, bool crowdSolver) {
    engine::RegisterPhysicsKinds();
    engine.AddSystem(world);
    engine::Scene& scene = engine.ActiveScene();
    auto& settings = scene.CreateObject("Settings").AddBehaviour<engine::PhysicsSettings>();
    settings.Layers = {"Default", "Player", "Enemy"};
    settings.QuietStayPairs = {"Enemy:Enemy"};
    settings.VelocityIterations = 10;
    settings.PositionIterations = 3;
    settings.ContinuousPhysics = false;
    settings.CrowdSolver = crowdSolver;
    world.Apply(settings);

    engine::SceneObject& hero = scene.CreateObject("Hero");
    auto& heroBody = hero.AddBehaviour<engine::Rigidbody>();
    heroBody.Mass = 15;
    auto& heroShape = hero.AddBehaviour<engine::CircleCollider>();
    heroShape.Radius = 0.25f;
    heroShape.Layer = "Player";
    hero.AddBehaviour<StandStill>();

    // Spots on a spiral over a disc that fits the crowd at the packing above.
    engine::Random random(7);
    std::vector<float> radii(static_cast<size_t>(count));
    float area = 0;
    for (float& r : radii) {
      r = random.Range(0.405f, 0.792f);
      area += 3.14159265f * r * r;
    }
    const float disc = std::sqrt(area / kPacking / 3.14159265f);
    for (int i = 0; i < count; ++i) {
      const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
      const float angle = static_cast<float>(i) * 2.39996323f;  // golden angle
      const float at = 1.2f + (disc - 1.2f) * std::sqrt(t);
      engine::SceneObject& foe = scene.CreateObject("Foe");
      foe.SetPosition({at * std::cos(angle), at * std::sin(angle)});
      auto& rb = foe.AddBehaviour<engine::Rigidbody>();
      rb.Mass = 1;
      rb.Crowd = true;
      foe.AddBehaviour<TowardTheMiddle>().body = &rb;
      engine::SceneObject& body = scene.CreateObject("Body", &foe);
      auto& shape = body.AddBehaviour<engine::CircleCollider>();
      shape.Radius = radii[static_cast<size_t>(i)];
      shape.Layer = "Enemy";
    }
  }
};

void BM_CrowdSolverStep(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  SolverScene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (int i = 0; i < 100; ++i) scene.engine.RunFrame(kStepSeconds);  // pressed together first
  for (auto _ : state) scene.engine.RunFrame(kStepSeconds);
  state.counters["touching_per_foe"] =
      static_cast<double>(scene.world.TouchingCount()) / static_cast<double>(state.range(0));
  state.counters["peak_rss_MB"] = bench::PeakResidentMegabytes();
  engine::log::SetStderrEnabled(true);
}
BENCHMARK(BM_CrowdSolverStep)
    ->ArgsProduct({{1000, 5000, 20000}, {1}})
    ->Args({1000, 0})
    ->Args({5000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
