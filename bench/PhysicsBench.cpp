// Physics cost: the engine's wrapper against Box2D driven by hand doing the same work, on a
// crowd of 2,000 dynamic circles steering to the origin and 500 kinematic sensors sweeping
// through it. Both use the same shapes, iterations and fixed step; both are pre-warmed so the
// crowd is packed before timing. Reports milliseconds per physics step.
//
// Also: taking bodies out of the world and back, as pooled enemies do (SetEnabled against
// destroy-and-rebuild in raw Box2D, and the engine's deactivate/reactivate).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"

namespace {

constexpr int kCrowd = 2000;
constexpr int kSensors = 500;
constexpr float kStep = 0.02f;
// The engine's world in this benchmark has no settings, so it solves with the defaults.
constexpr int kVelocityIterations = engine::PhysicsSettings::kDefaultVelocityIterations;
constexpr int kPositionIterations = engine::PhysicsSettings::kDefaultPositionIterations;
constexpr int kWarmSteps = 300;
constexpr int kTimedSteps = 250;  // fixed, so both versions are timed over the same stretch
constexpr float kCrowdRadius = 0.5f;
constexpr float kSensorRadius = 1.0f;
constexpr float kSeekSpeed = 3;
constexpr float kSweepSpeed = 2;

// Sunflower spiral, nearly packed (neighbours about 1.06 apart), the same in both versions.
engine::Vec2 CrowdSpot(int i) {
  const float r = 0.6f * std::sqrt(static_cast<float>(i) + 1);
  const float a = 2.39996f * static_cast<float>(i);
  return {r * std::cos(a), r * std::sin(a)};
}
float SweepRadius(int j) { return 3.0f + static_cast<float>(j % 20); }
engine::Vec2 SensorSpot(int j) {
  const float a = 2.39996f * static_cast<float>(j);
  return {SweepRadius(j) * std::cos(a), SweepRadius(j) * std::sin(a)};
}

engine::Vec2 SeekVelocity(engine::Vec2 at) { return (-at).Normalized() * kSeekSpeed; }
// Round the origin at its own radius, pulled back onto the circle.
engine::Vec2 SweepVelocity(engine::Vec2 at, float radius) {
  const engine::Vec2 out = at.Normalized();
  return engine::Vec2{-out.y, out.x} * kSweepSpeed + out * (radius - at.Magnitude());
}

// ---------------------------------------------------------------- raw Box2D

struct RawEvent {
  b2Fixture* a;
  b2Fixture* b;
  bool begin;
};

class RawListener : public b2ContactListener {
 public:
  std::vector<RawEvent> events;
  void BeginContact(b2Contact* c) override {
    events.push_back({c->GetFixtureA(), c->GetFixtureB(), true});
  }
  void EndContact(b2Contact* c) override {
    events.push_back({c->GetFixtureA(), c->GetFixtureB(), false});
  }
};

struct RawScene {
  b2World world{b2Vec2(0, 0)};
  RawListener listener;
  std::vector<b2Body*> crowd, sensors;
  std::vector<int> sensorHits;
  int64_t delivered = 0;

  RawScene() {
    world.SetContactListener(&listener);
    listener.events.reserve(4096);
    for (int i = 0; i < kCrowd; ++i) crowd.push_back(AddCircle(CrowdSpot(i), false, i));
    for (int j = 0; j < kSensors; ++j) sensors.push_back(AddCircle(SensorSpot(j), true, j));
    sensorHits.assign(kSensors, 0);
  }

  b2Body* AddCircle(engine::Vec2 at, bool sensor, int index) {
    b2BodyDef def;
    def.type = sensor ? b2_kinematicBody : b2_dynamicBody;
    def.position.Set(at.x, at.y);
    def.fixedRotation = true;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = sensor ? kSensorRadius : kCrowdRadius;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = sensor ? 0 : 1;
    fd.friction = 0;
    fd.isSensor = sensor;
    fd.userData.pointer = static_cast<uintptr_t>(sensor ? index + 1 : 0);
    body->CreateFixture(&fd);
    return body;
  }

  void Step() {
    for (b2Body* b : crowd) {
      engine::Vec2 v = SeekVelocity({b->GetPosition().x, b->GetPosition().y});
      b->SetLinearVelocity(b2Vec2(v.x, v.y));
    }
    for (int j = 0; j < kSensors; ++j) {
      b2Body* b = sensors[j];
      engine::Vec2 v = SweepVelocity({b->GetPosition().x, b->GetPosition().y}, SweepRadius(j));
      b->SetLinearVelocity(b2Vec2(v.x, v.y));
    }
    world.Step(kStep, kVelocityIterations, kPositionIterations);
    // What game code would do with them: count hits per sensor.
    for (const RawEvent& e : listener.events) {
      uintptr_t sa = e.a->GetUserData().pointer, sb = e.b->GetUserData().pointer;
      if (sa && e.begin) ++sensorHits[sa - 1];
      if (sb && e.begin) ++sensorHits[sb - 1];
      ++delivered;
    }
    listener.events.clear();
  }
};

void BM_PhysicsStep_RawBox2D(benchmark::State& state) {
  RawScene scene;
  for (int i = 0; i < kWarmSteps; ++i) scene.Step();
  scene.delivered = 0;
  for (auto _ : state) scene.Step();
  state.counters["events_per_step"] =
      benchmark::Counter(static_cast<double>(scene.delivered), benchmark::Counter::kAvgIterations);
  state.counters["contacts"] = static_cast<double>(scene.world.GetContactCount());
}
BENCHMARK(BM_PhysicsStep_RawBox2D)->Unit(benchmark::kMillisecond)->Iterations(kTimedSteps);

// ---------------------------------------------------------------- the engine

class Seeker : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> body;
  void OnPhysicsStep() override {
    if (engine::Rigidbody* rb = body.Get()) rb->SetVelocity(SeekVelocity(rb->Position()));
  }
};

class Sweeper : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> body;
  float radius = 0;
  int hits = 0;
  static inline int64_t delivered = 0;
  void OnPhysicsStep() override {
    if (engine::Rigidbody* rb = body.Get()) rb->SetVelocity(SweepVelocity(rb->Position(), radius));
  }
  void OnTriggerBegin(const engine::Contact&) override {
    ++hits;
    ++delivered;
  }
  void OnTriggerEnd(const engine::Contact&) override { ++delivered; }
};

struct EngineScene {
  engine::Engine engine{{.assetsDir = {}, .fixedStep = kStep}};
  engine::PhysicsWorld world;
  std::vector<engine::SceneObject*> crowd;  // the benchmark owns the scene: nothing is destroyed

  EngineScene() {
    engine.AddSystem(world);
    engine::Scene& scene = engine.ActiveScene();
    for (int i = 0; i < kCrowd; ++i) {
      engine::SceneObject& o = scene.CreateObject("Foe");
      o.SetPosition(CrowdSpot(i));
      auto& rb = o.AddBehaviour<engine::Rigidbody>();
      o.AddBehaviour<engine::CircleCollider>().Radius = kCrowdRadius;
      o.AddBehaviour<Seeker>().body = &rb;
      crowd.push_back(&o);
    }
    for (int j = 0; j < kSensors; ++j) {
      engine::SceneObject& o = scene.CreateObject("Sweep");
      o.SetPosition(SensorSpot(j));
      auto& rb = o.AddBehaviour<engine::Rigidbody>();
      rb.Type = engine::BodyType::Kinematic;
      auto& c = o.AddBehaviour<engine::CircleCollider>();
      c.Radius = kSensorRadius;
      c.IsTrigger = true;
      auto& s = o.AddBehaviour<Sweeper>();
      s.body = &rb;
      s.radius = SweepRadius(j);
    }
  }
  void Step() { engine.RunFrame(kStep); }  // one fixed step per frame
};

void BM_PhysicsStep_Engine(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  EngineScene scene;
  for (int i = 0; i < kWarmSteps + 1; ++i) scene.Step();  // +1: the frame that starts them
  Sweeper::delivered = 0;
  const uint64_t before = scene.engine.PhysicsStepsRun();
  for (auto _ : state) scene.Step();
  const double steps = static_cast<double>(scene.engine.PhysicsStepsRun() - before);
  if (steps != static_cast<double>(state.iterations())) state.SkipWithError("not one step a frame");
  state.counters["events_per_step"] = benchmark::Counter(static_cast<double>(Sweeper::delivered),
                                                         benchmark::Counter::kAvgIterations);
  engine::log::SetStderrEnabled(true);
}
BENCHMARK(BM_PhysicsStep_Engine)->Unit(benchmark::kMillisecond)->Iterations(kTimedSteps);

// Both versions stepped alternately in one run, so machine load (shared build machines) falls on
// both alike; reports the engine's time over raw Box2D's for the same steps.
void BM_PhysicsStep_EngineOverRaw(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  RawScene raw;
  EngineScene wrapped;
  for (int i = 0; i < kWarmSteps; ++i) raw.Step();
  for (int i = 0; i < kWarmSteps + 1; ++i) wrapped.Step();
  using Clock = std::chrono::steady_clock;
  Clock::duration rawTime{}, engineTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    raw.Step();
    auto t1 = Clock::now();
    wrapped.Step();
    auto t2 = Clock::now();
    rawTime += t1 - t0;
    engineTime += t2 - t1;
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["raw_ms"] = std::chrono::duration<double, std::milli>(rawTime).count() / n;
  state.counters["engine_ms"] = std::chrono::duration<double, std::milli>(engineTime).count() / n;
  state.counters["ratio"] = std::chrono::duration<double>(engineTime).count() /
                            std::chrono::duration<double>(rawTime).count();
  engine::log::SetStderrEnabled(true);
}
BENCHMARK(BM_PhysicsStep_EngineOverRaw)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kTimedSteps);

// ---------------------------------------------------------------- out of the world and back

constexpr int kToggled = 200;
// Box2D keeps moved proxies in a buffer that only a step empties (and searches it linearly when
// a proxy goes), so every round is followed by an untimed step, as in play.

// Raw Box2D, keeping the body: SetEnabled(false) then SetEnabled(true).
void BM_PhysicsReactivate_RawSetEnabled(benchmark::State& state) {
  RawScene scene;
  for (int i = 0; i < kWarmSteps; ++i) scene.Step();
  for (auto _ : state) {
    for (int i = 0; i < kToggled; ++i) scene.crowd[i]->SetEnabled(false);
    for (int i = 0; i < kToggled; ++i) scene.crowd[i]->SetEnabled(true);
    state.PauseTiming();
    scene.Step();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kToggled);
}
BENCHMARK(BM_PhysicsReactivate_RawSetEnabled);

// Raw Box2D, rebuilding: DestroyBody then CreateBody and CreateFixture where it was.
void BM_PhysicsReactivate_RawRebuild(benchmark::State& state) {
  RawScene scene;
  for (int i = 0; i < kWarmSteps; ++i) scene.Step();
  std::vector<engine::Vec2> at(kToggled);
  for (auto _ : state) {
    for (int i = 0; i < kToggled; ++i) {
      at[i] = {scene.crowd[i]->GetPosition().x, scene.crowd[i]->GetPosition().y};
      scene.world.DestroyBody(scene.crowd[i]);
    }
    for (int i = 0; i < kToggled; ++i) scene.crowd[i] = scene.AddCircle(at[i], false, i);
    state.PauseTiming();
    scene.Step();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kToggled);
}
BENCHMARK(BM_PhysicsReactivate_RawRebuild);

// The engine: SetActive(false) then SetActive(true); a query builds the queued bodies.
void BM_PhysicsReactivate_Engine(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  EngineScene scene;
  for (int i = 0; i < kWarmSteps + 1; ++i) scene.Step();
  std::vector<engine::Collider*> hits;
  for (auto _ : state) {
    for (int i = 0; i < kToggled; ++i) scene.crowd[i]->SetActive(false);
    for (int i = 0; i < kToggled; ++i) scene.crowd[i]->SetActive(true);
    scene.world.OverlapCircle({1000, 1000}, 1, hits);
    state.PauseTiming();
    scene.Step();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kToggled);
  engine::log::SetStderrEnabled(true);
}
BENCHMARK(BM_PhysicsReactivate_Engine);

}  // namespace
