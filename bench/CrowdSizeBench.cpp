// Raw Box2D: what a packed crowd of 5,000 circles costs per step, by the circles' size. Box2D
// widens every box in its broad phase by a fixed 0.1 m, so small circles pick up many more
// candidate pairs than they touch. The argument is the circle's radius in thousandths of a unit
// (124 is the size the whole-frame crowd benchmarks once shrank their foes to, to fit 5,000 inside
// the recycling leash; 360 a middling foe's, the real ones running from 315 to 616); the packing,
// the steering speed and the solver settings (6/2 iterations, no continuous collision) are the same
// for both.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kCrowd = 5000;
constexpr float kPacking = 0.85f;
constexpr float kStep = 0.02f;
constexpr float kSpeed = 1.5f;  // units per second, toward the hero

struct Crowd {
  b2World world{b2Vec2(0, 0)};
  std::vector<b2Body*> bodies;

  explicit Crowd(float radius) {
    world.SetContinuousPhysics(false);
    const float area = std::sqrt(kCrowd * radius * radius / kPacking);  // the crowd's disc
    const float spacing = area * std::sqrt(3.14159265f / kCrowd);
    const float perTurn = spacing / (2 * 3.14159265f);
    float angle = 2 * 3.14159265f;
    Add({0, 0}, 0.4f);  // the hero in the middle, held still
    for (int i = 0; i < kCrowd; ++i) {
      const float r = perTurn * angle;
      Add({r * std::cos(angle), r * std::sin(angle)}, radius);
      angle += spacing / std::sqrt(r * r + perTurn * perTurn);
    }
  }
  void Add(b2Vec2 at, float radius) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.fixedRotation = true;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1;
    body->CreateFixture(&fixture);
    bodies.push_back(body);
  }
  void Step() {
    bodies[0]->SetLinearVelocity({0, 0});
    for (size_t i = 1; i < bodies.size(); ++i) {
      const b2Vec2 p = bodies[i]->GetPosition();
      const float length = p.Length();
      if (length > 1e-3f) bodies[i]->SetLinearVelocity((-kSpeed / length) * p);
    }
    world.Step(kStep, 6, 2);
  }
};

void BM_CrowdStepBySize(benchmark::State& state) {
  Crowd crowd(static_cast<float>(state.range(0)) / 1000.0f);
  for (int i = 0; i < 150; ++i) crowd.Step();  // packed against the hero before timing
  for (auto _ : state) crowd.Step();
  int touching = 0;
  for (b2Contact* c = crowd.world.GetContactList(); c; c = c->GetNext())
    touching += c->IsTouching();
  state.counters["contacts_per_body"] = crowd.world.GetContactCount() / double(kCrowd);
  state.counters["touching_per_body"] = touching / double(kCrowd);
}
BENCHMARK(BM_CrowdStepBySize)->Arg(124)->Arg(360)->Unit(benchmark::kMillisecond);

}  // namespace
