// Crowd bodies: they move, push and are pushed as Box2D would move them, and keep every contact,
// query and teleport meaning of an ordinary body.
#include <cmath>

#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

// Runs small scenes of foes, a hero and shots, then checks where bodies end up, which contact
// lines objects log and what overlap queries find. A test applies the settings before it creates
// objects, runs frames, and reads positions or the ContactLog. Foes copy crowd_ into their Crowd
// flag when they are made, which lets one scene be built for both solvers in a single world and
// compared body by body. A frame is shorter than a physics step: 60 frames make 50 steps of 0.02,
// so a speed of 1 covers 1 unit.
class PhysicsCrowdTest : public PhysicsTestWorld {
 protected:
  // Layers as the game has them: a crowd of one layer whose own pairs are quiet, a hero, shots.
  engine::PhysicsSettings& Settings(bool crowdSolver = true) {
    auto& s = Object("Settings", {0, -50}).AddBehaviour<engine::PhysicsSettings>();
    s.Layers = {"Default", "Hero", "Crowd", "Shot"};
    s.IgnoredPairs = {"Shot:Shot", "Shot:Hero"};
    // Quiet takes away only the stay calls: two foes still collide and still hear one begin. Crowd
    // with Hero and Crowd with Shot are in neither list, so those pairs report in full.
    s.QuietStayPairs = {"Crowd:Crowd"};
    s.VelocityIterations = 10;
    s.CrowdSolver = crowdSolver;
    world_.Apply(s);
    return s;
  }
  // A foe as the game builds one: the body on the object, its circle on a child.
  engine::SceneObject& Foe(const std::string& name, Vec2 at, float radius = 0.4f, float mass = 1,
                           Vec2 velocity = {}) {
    auto& foe = Object(name, at);
    auto& rb = Body(foe);
    rb.Crowd = crowd_;
    rb.Mass = mass;
    // The circle's object is the child, so others log this foe as "ABody", while its own log, kept
    // on the body's object, is filed under "A".
    Circle(Object(name + "Body", at, &foe), radius, false, "Crowd");
    // Pusher writes its velocity again at every step, so a foe without one keeps whatever speed a
    // push or SetVelocity gives it.
    if (velocity != Vec2{}) foe.AddBehaviour<Pusher>().velocity = velocity;
    return foe;
  }
  engine::SceneObject& Hero(Vec2 at, Vec2 velocity, float mass = 15) {
    auto& hero = Object("Hero", at);
    Body(hero).Mass = mass;
    Circle(hero, 0.25f, false, "Hero");
    hero.AddBehaviour<Pusher>().velocity = velocity;
    return hero;
  }
  engine::SceneObject& Shot(Vec2 at, Vec2 velocity) {
    auto& shot = Object("Shot", at);
    Body(shot).Mass = 0.1f;
    Circle(shot, 0.3f, true, "Shot");
    shot.AddBehaviour<Pusher>().velocity = velocity;
    return shot;
  }
  bool crowd_ = true;  // false: the same foes as ordinary Box2D bodies
  static size_t Count(const Lines& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }
};

// The same small scenes under Box2D and under the crowd solver end where each other end. Both
// copies share one world, far apart: the solver is chosen per body.
class PhysicsCrowdMatchTest : public PhysicsCrowdTest {
 public:
  using Build = void (*)(PhysicsCrowdMatchTest&, Vec2 origin, std::vector<engine::SceneObject*>&);
  // Builds the scene twice in the same order, so index i means the same body in both results. The
  // ordinary copy is appended to box2d, which the caller passes in empty; the crowd copy is
  // returned, shifted back by 1000. A scene must not destroy what it built, because the raw
  // pointers are read after the frames.
  std::vector<Vec2> Twice(Build build, int frames, std::vector<Vec2>& box2d) {
    Settings();
    std::vector<engine::SceneObject*> a, b;
    crowd_ = false;
    build(*this, {0, 0}, a);
    crowd_ = true;
    build(*this, {1000, 0}, b);
    Frames(frames);
    std::vector<Vec2> crowd;
    for (engine::SceneObject* o : a) box2d.push_back(o->Position().xy());
    for (engine::SceneObject* o : b) crowd.push_back(o->Position().xy() - Vec2{1000, 0});
    return crowd;
  }

  using PhysicsCrowdTest::Foe;
  using PhysicsCrowdTest::Hero;
};

struct SceneCase {
  const char* name;
  PhysicsCrowdMatchTest::Build build;
  int frames;
  float tolerance;
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

std::string Numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

const SceneCase kScenes[] = {
    {"HeadOn",
     [](PhysicsCrowdMatchTest& t, Vec2 o, std::vector<engine::SceneObject*>& w) {
       // The origin is part of the name, giving A0 and A1000 for the two copies. The circles touch
       // with centres 0.8 apart: a gap of 1.2 closing at 2 takes 0.6 s of the 1 s run, and the
       // rest tests them pressing on each other.
       w.push_back(&t.Foe(Numbered("A", int(o.x)), o + Vec2{-1, 0}, 0.4f, 1, {1, 0}));
       w.push_back(&t.Foe(Numbered("B", int(o.x)), o + Vec2{1, 0}, 0.4f, 1, {-1, 0}));
     },
     60, 0.01f},
    {"HeroShouldersThroughALine",
     [](PhysicsCrowdMatchTest& t, Vec2 o, std::vector<engine::SceneObject*>& w) {
       w.push_back(&t.Hero(o + Vec2{-2, 0}, {3.5f, 0}));
       // Centres run from y -1.6 to 1.6 in steps of 0.8, which is two radii: the line has no gap,
       // and the foe at i = 2 stands straight in the hero's way.
       for (int i = 0; i < 5; ++i)
         w.push_back(&t.Foe(Numbered("F", int(o.x) + i),
                            o + Vec2{0, -1.6f + 0.8f * static_cast<float>(i)}, 0.4f, 1,
                            {-0.8f, 0}));
     },
     90, 0.05f},
    {"BossAmongSmallFoes",
     [](PhysicsCrowdMatchTest& t, Vec2 o, std::vector<engine::SceneObject*>& w) {
       w.push_back(&t.Foe(Numbered("Boss", int(o.x)), o + Vec2{-3, 0}, 1.1f, 20, {0.9f, 0}));
       // A spacing of 0.9 leaves 0.1 between foes, and without a Pusher they move only when
       // pushed. The boss reaches the first column after about 1.7 s of the 2.5 s run.
       for (int i = 0; i < 4; ++i)
         for (int j = 0; j < 4; ++j)
           w.push_back(
               &t.Foe(Numbered("F", int(o.x) + i * 4 + j),
                      o + Vec2{0.9f * static_cast<float>(i), -1.35f + 0.9f * static_cast<float>(j)},
                      0.4f, 1, {}));
     },
     150, 0.1f},
};

class PhysicsCrowdSceneTest : public PhysicsCrowdMatchTest,
                              public ::testing::WithParamInterface<SceneCase> {};

TEST_P(PhysicsCrowdSceneTest, EndsWhereBox2DEnds) {
  std::vector<Vec2> box2d;
  const std::vector<Vec2> crowd = Twice(GetParam().build, GetParam().frames, box2d);
  ASSERT_EQ(box2d.size(), crowd.size());
  for (size_t i = 0; i < box2d.size(); ++i) {
    EXPECT_NEAR(crowd[i].x, box2d[i].x, GetParam().tolerance) << "body " << i;
    EXPECT_NEAR(crowd[i].y, box2d[i].y, GetParam().tolerance) << "body " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Scene, PhysicsCrowdSceneTest, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsCrowdTest, SolidContactsWithTheHeroAndQuietPairsAmongFoes) {
  Settings();
  auto& hero = Hero({0, 0}, {});
  Log(hero);
  // A has 0.85 to go before it touches the hero (1.5 less the radii 0.4 and 0.25), which leaves
  // about 32 of the 75 steps for stays. B follows 0.1 behind at the same speed, so it touches A
  // only once A is held up.
  auto& a = Foe("A", {-1.5f, 0}, 0.4f, 1, {1, 0});
  Log(a);
  auto& b = Foe("B", {-2.4f, 0}, 0.4f, 1, {1, 0});
  Log(b);
  Frames(90);

  const Lines heard = ContactLog::Of("A");
  EXPECT_EQ(Count(heard, "SolidBegin:Hero"), 1u);
  EXPECT_GT(Count(heard, "SolidStay:Hero"), 20u) << "the body's object hears its circle's stays";
  EXPECT_EQ(Count(heard, "SolidBegin:BBody"), 1u);
  EXPECT_EQ(Count(heard, "SolidStay:BBody"), 0u) << "quiet pair";
  const Lines heroHeard = ContactLog::Of("Hero");
  EXPECT_EQ(Count(heroHeard, "SolidBegin:ABody"), 1u);
  EXPECT_GT(Count(heroHeard, "SolidStay:ABody"), 20u);
  ASSERT_TRUE(ContactLog::Of("Hero").size() > 0);
  const engine::Contact& last = hero.GetBehaviour<ContactLog>()->last;
  // otherBodyObject is the object with the Rigidbody, here A, while the logged name comes from
  // otherObject, the child with the circle.
  EXPECT_EQ(last.otherBodyObject.Get(), &a);
  ASSERT_TRUE(last.hasPoint);
  EXPECT_NEAR(last.point.x, hero.Position().x - 0.25f, 0.05f) << "on the hero's surface";
  EXPECT_LT(hero.Position().x, 0.2f) << "a heavy hero is barely pushed";
  EXPECT_GT(hero.Position().x, 0.0f) << "but pushed";
}

TEST_F(PhysicsCrowdTest, ShotsBeginAndEndOncePerFoeAlsoWhenEitherLeaves) {
  Settings();
  auto& shot = Shot({-3, 0}, {4, 0});
  Log(shot);
  auto& foe = Foe("Foe", {0, 0});
  Log(foe);
  Frames(120);  // through and out the other side
  EXPECT_EQ(ContactLog::Of("Shot"), (Lines{"TriggerBegin:FoeBody", "TriggerEnd:FoeBody"}));
  EXPECT_EQ(ContactLog::Of("Foe"), (Lines{"TriggerBegin:Shot", "TriggerEnd:Shot"}));
  ASSERT_TRUE(foe.GetBehaviour<ContactLog>()->last.otherBodyObject.Get() == &shot);

  // Either party leaving the world ends the pair for the one that stays.
  for (engine::SceneObject* leaver : {&foe, &shot}) {
    ContactLog::Lines().clear();
    // Stopped, or the Pusher would drive the shot out of the foe again; placed 0.2 from the foe's
    // centre, it overlaps and stays.
    shot.GetBehaviour<Pusher>()->velocity = {};
    shot.GetBehaviour<engine::Rigidbody>()->SetPosition({0, 0.2f});
    Frames(3);
    ASSERT_EQ(Count(ContactLog::Of("Shot"), "TriggerBegin:FoeBody"), 1u);
    leaver->SetActive(false);
    Frames(3);
    engine::SceneObject& stayer = leaver == &foe ? shot : foe;
    const Lines heard = ContactLog::Of(stayer.Name());
    EXPECT_EQ(heard.back(), leaver == &foe ? "TriggerEnd:FoeBody" : "TriggerEnd:Shot")
        << leaver->Name() << " left";
    leaver->SetActive(true);
    Frames(3);
    EXPECT_EQ(Count(ContactLog::Of(stayer.Name()),
                    leaver == &foe ? "TriggerBegin:FoeBody" : "TriggerBegin:Shot"),
              2u)
        << "back in the world, met again";
    // Parts the pair before the next round; if they still overlapped, moving the shot back would
    // give no new begin.
    shot.GetBehaviour<engine::Rigidbody>()->SetPosition({0, 10});
    Frames(3);
  }
}

TEST_F(PhysicsCrowdTest, QueriesSeeCrowdCirclesAtOnceWhereverTheyAre) {
  Settings();
  for (int i = 0; i < 50; ++i)
    Foe("F" + std::to_string(i), {static_cast<float>(i % 10), static_cast<float>(i / 10) + 20});
  auto& boss = Foe("Boss", {30, 0}, 2.0f, 20);
  auto& foe = Foe("Foe", {0, 0});
  EXPECT_EQ(Near({0, 0}, 0.1f), (Lines{"FoeBody"})) << "before any step";
  Frames(3);
  EXPECT_EQ(Near({0, 0}, 0.1f), (Lines{"FoeBody"}));
  EXPECT_EQ(Near({31.9f, 0}, 0.05f), (Lines{"BossBody"})) << "a large circle, out of the grid";

  // Teleported between steps: found at the new place only, before the next step too.
  foe.GetBehaviour<engine::Rigidbody>()->SetPosition({5, 5});
  EXPECT_EQ(Near({0, 0}, 0.1f), Lines{});
  EXPECT_EQ(Near({5, 5}, 0.1f), (Lines{"FoeBody"}));
  std::vector<engine::Collider*> hits;
  // The turned box has its lowest corner near y 5.29, inside the foe's circle, which reaches up to
  // 5.4.
  world_.OverlapBox({5, 5.5f}, {0.2f, 0.4f}, 45, hits);
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_EQ(Near({5, 5}, 0.1f, world_.LayerMask({"Hero"})), Lines{}) << "layer mask";
  Frames(2);
  EXPECT_EQ(Near({5, 5}, 0.1f), (Lines{"FoeBody"}));
  foe.SetActive(false);
  EXPECT_EQ(Near({5, 5}, 0.1f), Lines{}) << "gone at once";
  EXPECT_FALSE(foe.GetBehaviour<engine::Rigidbody>()->InWorld());
  EXPECT_TRUE(boss.GetBehaviour<engine::Rigidbody>()->InWorld());
}

TEST_F(PhysicsCrowdTest, BodyCallsTeleportsAndVelocityActOnTheCrowdBody) {
  Settings();
  auto& spare = Foe("Spare", {0, 30});  // its slot goes back to the pool below
  auto& foe = Foe("Foe", {0, 0});
  auto& rb = *foe.GetBehaviour<engine::Rigidbody>();
  rb.SetVelocity({1, 0});
  Frames(60);  // 50 steps
  EXPECT_NEAR(foe.Position().x, 1.0f, 1e-4f);
  EXPECT_EQ(rb.Position(), foe.Position().xy());
  EXPECT_EQ(rb.Velocity(), (Vec2{1, 0}));
  foe.SetPosition({10, 0});  // moved by game code: the next step starts there
  // Two frames hold one or two steps, depending on the time left over, so the expected distance
  // uses the steps actually run.
  const uint64_t before = engine_.PhysicsStepsRun();
  Frames(2);
  EXPECT_NEAR(rb.Position().x, 10 + 0.02f * static_cast<float>(engine_.PhysicsStepsRun() - before),
              1e-4f);
  // A foe enabled onto it (as a pool hands one out) is pushed off from its first step; growing
  // its circle pushes the neighbour farther.
  spare.SetActive(false);
  Frames(1);
  auto& other = Foe("Other", {rb.Position().x + 0.5f, 0});
  rb.SetVelocity({});
  Frames(2);
  auto& body = *scene().Find("FoeBody");
  body.SetLocalScale({3, 3, 1});
  // A new scale does not reach the shape by itself. At scale 3 the radius is 1.2, and with the
  // neighbour's 0.4 the centres should end near 1.6 apart, just over the 1.5 asked for below.
  body.GetBehaviour<engine::CircleCollider>()->Resize();
  Frames(30);
  EXPECT_GT(other.Position().x - foe.Position().x, 1.5f);
}

TEST_F(PhysicsCrowdTest, ShapesACrowdBodyCannotTakeAreLeftOutWithOneLine) {
  engine::LogCapture log;
  Settings();
  auto& foe = Foe("Foe", {0, 0});
  Box(foe, {1, 1});
  Circle(foe, 0.5f);  // a second circle
  auto& still = Object("Still", {5, 0});
  auto& rb = Body(still, BodyType::Kinematic);
  rb.Crowd = true;
  Circle(still, 0.5f);
  Frames(3);
  auto lines = [&](const char* text) {
    return std::count_if(log.Lines().begin(), log.Lines().end(),
                         [&](const std::string& l) { return l.find(text) != l.npos; });
  };
  EXPECT_EQ(lines("its box is left out"), 1);
  EXPECT_EQ(lines("its second circle is left out"), 1);
  EXPECT_EQ(lines("only a dynamic body can be a crowd body"), 1);
  // The box and the second circle sit on "Foe" itself, so either would add that name here if it
  // had been built.
  EXPECT_EQ(Near({0, 0}, 0.1f), (Lines{"FoeBody"}));
  EXPECT_EQ(Near({5, 0}, 0.1f), (Lines{"Still"})) << "built in Box2D instead";
}

TEST_F(PhysicsCrowdTest, SwitchingTheSolverRebuildsCrowdBodiesWhereTheyStand) {
  auto& settings = Settings();
  auto& a = Foe("A", {-1, 0}, 0.4f, 1, {1, 0});
  Foe("B", {1, 0}, 0.4f, 1, {-1, 0});
  // After about 0.5 s the foes stand near -0.5 and 0.5 and do not touch yet; they meet only after
  // the switch, under Box2D.
  Frames(30);
  const Vec2 before = a.Position().xy();
  settings.CrowdSolver = false;  // Box2D takes them over
  world_.Apply(settings);
  EXPECT_EQ(Near(before, 0.05f), (Lines{"ABody"})) << "built again at once, in place";
  Frames(30);
  EXPECT_NEAR(scene().Find("B")->Position().x - a.Position().x, 0.8f, 0.02f)
      << "still pressed together, not through each other";
  // Switched back while the two press on each other, so the rebuilt crowd bodies start in contact
  // and must still hold 0.8, the sum of the radii.
  settings.CrowdSolver = true;
  world_.Apply(settings);
  Frames(30);
  EXPECT_NEAR(scene().Find("B")->Position().x - a.Position().x, 0.8f, 0.02f);
}

}  // namespace
}  // namespace physics_test
