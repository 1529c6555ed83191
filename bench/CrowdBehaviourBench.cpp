// How a crowd behaves under the physics, not how fast it is solved: five small scenes built with
// the engine's API (a PhysicsSettings, Rigidbody and CircleCollider objects steered as the game
// steers its foes), each measured as figures in counters. Time is beside the point: each case
// runs once.
//
//   BM_CrowdOverlap    500 foes (radius 0.3 to 0.6, mass 1) pressing on a centre at 0.8 units/s
//                      for 10 s: mean and largest penetration between touching foes over the last
//                      second, and touching pairs per foe
//   BM_HeroDrift       the same crowd around a hero (mass 15, radius 0.25) held still: how far
//                      the press moves it per second (its path, and its net drift)
//   BM_HeroPushThrough the hero steering at 3.5 units/s into a dense wall of foes that steer
//                      toward it: its mean speed until it is through (or 10 s)
//   BM_BossThrough     a boss (mass 20, radius 1.1) steering at 0.9 units/s through a crowd of
//                      small foes pressing on the hero: its mean speed until it reaches the hero
//   BM_Knockback       a foe in the pressing crowd sent outward at 5 units/s, left to the
//                      physics: how far it gets in 0.5 s
//
// Every scenario takes a SceneSetup, called on the scene's PhysicsSettings before any body is
// built; the cases pass ApplySolverChoice with their first argument (crowd_solver: 0 for Box2D,
// 1 for the crowd solver), so the same scenes are measured under both side by side. The second
// argument seeds the crowd's sizes: a sequential-impulse solver's result in a jammed crowd
// depends on the order it meets the contacts in, so each figure's spread over the seeds is the
// noise within which the two solvers should agree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/CrowdLayout.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"

namespace {

using engine::Vec2;

constexpr float kPi = 3.14159265f;
constexpr float kStep = 0.02f;  // the game's fixed physics step
constexpr float kFoeSpeed = 0.8f;
constexpr float kHeroSpeed = 3.5f, kHeroRadius = 0.25f, kHeroMass = 15;
constexpr float kBossSpeed = 0.9f, kBossRadius = 1.1f, kBossMass = 20;
constexpr int kCrowd = 500;
// The seed of the crowd's sizes; each case runs with a few, so that a figure's spread under one
// solver shows how far the other may differ by chance.
uint64_t crowdSeed = 7;

// ---------------------------------------------------------------- the solver switch

// Called on every scene's settings before its bodies are built.
using SceneSetup = std::function<void(engine::PhysicsSettings&)>;

// 0: foes and bosses are ordinary Box2D bodies; 1: the crowd solver takes them.
void ApplySolverChoice(engine::PhysicsSettings& settings, bool crowdSolver) {
  settings.CrowdSolver = crowdSolver;
}

// ---------------------------------------------------------------- scenes

// Steers its body as the game's controller does: toward the goal (an object, else a point), at
// `speed` times the offset clamped to length 1, so it eases off within a unit of it; speed 0
// holds it still (its velocity is zeroed before every step). Not steering, the physics alone
// moves it.
class Steering : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> body;
  engine::Ref<engine::SceneObject> chase;
  Vec2 goal;
  float speed = 0;
  bool steering = true;

  void OnPhysicsStep() override {
    engine::Rigidbody* rb = body.Get();
    if (!rb || !steering) return;
    const engine::SceneObject* target = chase.Get();
    Vec2 offset = (target ? target->Position().xy() : goal) - rb->Position();
    if (offset.SqrMagnitude() > 1) offset = offset.Normalized();
    rb->SetVelocity(offset * speed);
  }
};

struct Body {
  engine::Ref<Steering> steering;
  float radius = 0;
  Vec2 Position() const { return steering ? steering->body->Position() : Vec2{}; }
};

class BehaviourScene {
 public:
  explicit BehaviourScene(const SceneSetup& setup) {
    engine::log::SetStderrEnabled(false);
    engine::RegisterPhysicsKinds();
    engine_.AddSystem(world_);
    // As the game's main scene solves: 10 velocity and 3 position iterations, no sweeps.
    auto& settings =
        scene().CreateObject("PhysicsSettings").AddBehaviour<engine::PhysicsSettings>();
    settings.VelocityIterations = 10;
    settings.PositionIterations = 3;
    settings.ContinuousPhysics = false;
    setup(settings);
    world_.Apply(settings);  // enabled with the defaults a moment ago
  }
  ~BehaviourScene() { engine::log::SetStderrEnabled(true); }
  BehaviourScene(const BehaviourScene&) = delete;
  BehaviourScene& operator=(const BehaviourScene&) = delete;

  engine::Scene& scene() { return engine_.ActiveScene(); }

  // A dynamic circle at rest at `at`, fixed rotation, with a Steering that holds it still until
  // it is given a speed.
  // Foes and bosses are crowd bodies, as in the game's templates; the hero is not.
  Body Add(const char* name, Vec2 at, float radius, float mass, bool crowd = false) {
    engine::SceneObject& o = scene().CreateObject(name);
    o.SetPosition(at);
    auto& rb = o.AddBehaviour<engine::Rigidbody>();
    rb.Mass = mass;
    rb.Crowd = crowd;
    o.AddBehaviour<engine::CircleCollider>().Radius = radius;
    auto& steering = o.AddBehaviour<Steering>();
    steering.body = &rb;
    return {&steering, radius};
  }
  Body Foe(Vec2 at, float radius) { return Add("Foe", at, radius, 1, true); }

  // Foes of radius `minRadius` to `maxRadius` (seeded) packed in a disc round `centre`, the
  // centre left clear, each steering to `goal` (an object, else the centre) at the foes' speed.
  std::vector<Body> Crowd(int count, float minRadius, float maxRadius, Vec2 centre,
                          engine::SceneObject* goal = nullptr) {
    engine::Random random(crowdSeed);
    std::vector<float> radii;
    double area = 0;
    for (int i = 0; i < count; ++i) {
      radii.push_back(random.Range(minRadius, maxRadius));
      area += kPi * radii.back() * radii.back();
    }
    crowdRadius_ = bench::DiscRadius(area);
    const std::vector<Vec2> spots = bench::DiscSpots(radii.size(), crowdRadius_);
    std::vector<Body> crowd;
    for (size_t i = 0; i < radii.size(); ++i) {
      Body foe = Foe(centre + spots[i], radii[i]);
      foe.steering->goal = centre;
      foe.steering->chase = goal;
      foe.steering->speed = kFoeSpeed;
      crowd.push_back(foe);
    }
    return crowd;
  }
  float CrowdRadius() const { return crowdRadius_; }

  // One physics step (a frame of one step's length runs exactly one, but for rounding).
  void Step() {
    const uint64_t steps = engine_.PhysicsStepsRun();
    while (engine_.PhysicsStepsRun() == steps) engine_.RunFrame(kStep);
  }
  void Run(float seconds) {
    for (int i = 0; i < StepsIn(seconds); ++i) Step();
  }
  static int StepsIn(float seconds) { return static_cast<int>(std::lround(seconds / kStep)); }

 private:
  engine::Engine engine_{{.assetsDir = {}, .fixedStep = kStep}};
  engine::PhysicsWorld world_;
  float crowdRadius_ = 0;
};

// ---------------------------------------------------------------- measures

using Figures = std::map<std::string, double>;

struct Overlap {
  double sum = 0, max = 0;
  long pairs = 0;
  void Add(const std::vector<Body>& bodies) {
    for (size_t i = 0; i < bodies.size(); ++i)
      for (size_t j = i + 1; j < bodies.size(); ++j) {
        const float depth = bodies[i].radius + bodies[j].radius -
                            Vec2::Distance(bodies[i].Position(), bodies[j].Position());
        if (depth <= 0) continue;
        sum += depth;
        max = std::max(max, static_cast<double>(depth));
        ++pairs;
      }
  }
};

// ---------------------------------------------------------------- scenarios

Figures CrowdOverlap(const SceneSetup& setup) {
  BehaviourScene scene(setup);
  const std::vector<Body> crowd = scene.Crowd(kCrowd, 0.3f, 0.6f, {0, 0});
  scene.Run(9);
  Overlap overlap;
  const int samples = BehaviourScene::StepsIn(1);
  for (int i = 0; i < samples; ++i) {
    scene.Step();
    overlap.Add(crowd);
  }
  const double pairs = static_cast<double>(std::max(overlap.pairs, 1L));
  return {{"overlap_mean", overlap.sum / pairs},
          {"overlap_max", overlap.max},
          {"touching_per_foe", pairs / samples / kCrowd},
          {"crowd_radius", scene.CrowdRadius()}};
}

Figures HeroDrift(const SceneSetup& setup) {
  BehaviourScene scene(setup);
  const Body hero = scene.Add("Hero", {0, 0}, kHeroRadius, kHeroMass);  // speed 0: held still
  scene.Crowd(kCrowd, 0.3f, 0.6f, {0, 0});
  scene.Run(2);  // the crowd closes in
  constexpr float kMeasured = 8;
  const Vec2 start = hero.Position();
  Vec2 last = start;
  double path = 0;
  for (int i = 0; i < BehaviourScene::StepsIn(kMeasured); ++i) {
    scene.Step();
    path += Vec2::Distance(last, hero.Position());
    last = hero.Position();
  }
  return {{"hero_path_per_s", path / kMeasured},
          {"hero_drift_per_s", Vec2::Distance(start, last) / kMeasured}};
}

Figures HeroPushThrough(const SceneSetup& setup) {
  BehaviourScene scene(setup);
  // A wall 5 units deep and 20 wide just ahead of the hero, foes of radius 0.3 to 0.6.
  constexpr float kDepth = 5, kHalfWidth = 10, kMeanArea = kPi * 0.21f;  // 0.21: the mean r^2
  const Body hero = scene.Add("Hero", {-1, 0}, kHeroRadius, kHeroMass);
  hero.steering->goal = {1000, 0};  // straight on, at full speed
  hero.steering->speed = kHeroSpeed;
  engine::Random random(crowdSeed);
  const std::vector<Vec2> wall = bench::RectangleSpots({0, -kHalfWidth}, {kDepth, kHalfWidth},
                                                       kMeanArea / bench::kCrowdPacking);
  for (Vec2 at : wall) {
    Body foe = scene.Foe(at, random.Range(0.3f, 0.6f));
    foe.steering->chase = &hero.steering->Object();
    foe.steering->speed = kFoeSpeed;
  }
  constexpr float kOut = kDepth + 1, kLimit = 10;
  const float startX = hero.Position().x;
  int steps = 0;
  while (hero.Position().x < kOut && steps < BehaviourScene::StepsIn(kLimit)) {
    scene.Step();
    ++steps;
  }
  const double seconds = steps * kStep;
  const double speed = (hero.Position().x - startX) / seconds;
  return {{"push_speed", speed},
          {"push_speed_share", speed / kHeroSpeed},
          {"push_through", hero.Position().x >= kOut ? 1 : 0},
          {"push_seconds", seconds},
          {"wall_foes", static_cast<double>(wall.size())}};
}

Figures BossThrough(const SceneSetup& setup) {
  BehaviourScene scene(setup);
  // Small foes, the sizes of the game's two smallest kinds, pressing on a hero held still.
  const Body hero = scene.Add("Hero", {0, 0}, kHeroRadius, kHeroMass);
  scene.Crowd(kCrowd, 0.3f, 0.4f, {0, 0}, &hero.steering->Object());
  const Body boss =
      scene.Add("Boss", {-scene.CrowdRadius() - kBossRadius, 0}, kBossRadius, kBossMass, true);
  boss.steering->chase = &hero.steering->Object();
  boss.steering->speed = kBossSpeed;
  constexpr float kLimit = 20;  // at full speed it would reach the hero in about 9 s
  const float reach = kHeroRadius + kBossRadius + 0.2f;
  const float startDistance = Vec2::Distance(boss.Position(), hero.Position());
  int steps = 0;
  while (Vec2::Distance(boss.Position(), hero.Position()) > reach &&
         steps < BehaviourScene::StepsIn(kLimit)) {
    scene.Step();
    ++steps;
  }
  const double seconds = steps * kStep;
  const double speed = (startDistance - Vec2::Distance(boss.Position(), hero.Position())) / seconds;
  return {{"boss_speed", speed},
          {"boss_speed_share", speed / kBossSpeed},
          {"boss_reached", Vec2::Distance(boss.Position(), hero.Position()) <= reach ? 1 : 0},
          {"boss_seconds", seconds}};
}

Figures Knockback(const SceneSetup& setup) {
  BehaviourScene scene(setup);
  const std::vector<Body> crowd = scene.Crowd(kCrowd, 0.3f, 0.6f, {0, 0});
  scene.Run(2);  // packed and pressing
  // The foe nearest halfway out, sent straight outward, against the press.
  const Vec2 halfway{scene.CrowdRadius() / 2, 0};
  const Body& foe =
      *std::min_element(crowd.begin(), crowd.end(), [&](const Body& a, const Body& b) {
        return Vec2::Distance(a.Position(), halfway) < Vec2::Distance(b.Position(), halfway);
      });
  constexpr float kSpeed = 5, kSeconds = 0.5f;
  const Vec2 start = foe.Position();
  foe.steering->steering = false;
  foe.steering->body->SetVelocity(start.Normalized() * kSpeed);
  scene.Run(kSeconds);
  const double distance = Vec2::Distance(start, foe.Position());
  return {{"knockback_distance", distance}, {"knockback_share", distance / (kSpeed * kSeconds)}};
}

// ---------------------------------------------------------------- cases

void Measure(benchmark::State& state, Figures (*scenario)(const SceneSetup&)) {
  const bool crowdSolver = state.range(0) != 0;
  crowdSeed = static_cast<uint64_t>(state.range(1));
  const SceneSetup setup = [crowdSolver](engine::PhysicsSettings& settings) {
    ApplySolverChoice(settings, crowdSolver);
  };
  Figures figures;
  for (auto _ : state) figures = scenario(setup);
  for (const auto& [name, value] : figures) state.counters[name] = value;
}

void BM_CrowdOverlap(benchmark::State& state) { Measure(state, CrowdOverlap); }
void BM_HeroDrift(benchmark::State& state) { Measure(state, HeroDrift); }
void BM_HeroPushThrough(benchmark::State& state) { Measure(state, HeroPushThrough); }
void BM_BossThrough(benchmark::State& state) { Measure(state, BossThrough); }
void BM_Knockback(benchmark::State& state) { Measure(state, Knockback); }

// Argument crowd_solver: 0 off, 1 on (once it exists: then ->Arg(0)->Arg(1)).
void SolverChoices(benchmark::internal::Benchmark* b) {
  b->ArgNames({"crowd_solver", "seed"})
      ->ArgsProduct({{0, 1}, {7, 8, 9}})
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_CrowdOverlap)->Apply(SolverChoices);
BENCHMARK(BM_HeroDrift)->Apply(SolverChoices);
BENCHMARK(BM_HeroPushThrough)->Apply(SolverChoices);
BENCHMARK(BM_BossThrough)->Apply(SolverChoices);
BENCHMARK(BM_Knockback)->Apply(SolverChoices);

}  // namespace
