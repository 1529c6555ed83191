// Bodies: activity takes shapes out of the world and back, transforms and bodies stay in step,
// pause stops everything, and without a world nothing breaks.
#include "game/core/TimeManager.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

class PhysicsBodiesTest : public PhysicsTestWorld {};

// Which object of an enemy (body on the parent, collider on a child) is deactivated.
class PhysicsDeactivationTest : public PhysicsTestWorld,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(PhysicsDeactivationTest, InactiveShapesLeaveTheWorldAtOnceAndComeBack) {
  auto& zone = Object("Zone", {0, 0});
  Box(zone, {4, 4}, /*trigger=*/true);
  Log(zone);
  auto& enemy = Object("Enemy", {0, 0});
  Body(enemy);
  auto& hitbox = Object("Hitbox", {0.5f, 0}, &enemy);
  Circle(hitbox, 0.3f);
  Log(hitbox);
  Frames(3);
  ASSERT_EQ(ContactLog::Of("Zone"), (Lines{"TriggerBegin:Hitbox"}));

  engine::SceneObject& target = *scene().Find(GetParam());
  target.SetActive(false);
  EXPECT_EQ(Near({0.5f, 0}, 0.1f), (Lines{"Zone"})) << "gone before any step";
  EXPECT_EQ(world_.BodyCount(), &target == &enemy ? 1u : 2u);
  Frames(10);
  EXPECT_EQ(ContactLog::Of("Zone"), (Lines{"TriggerBegin:Hitbox", "TriggerEnd:Hitbox"}));
  EXPECT_EQ(ContactLog::Of("Hitbox"), (Lines{"TriggerBegin:Zone"})) << "nothing while inactive";

  target.SetActive(true);
  Frames(3);
  EXPECT_EQ(Near({0.5f, 0}, 0.1f), (Lines{"Hitbox", "Zone"}));
  EXPECT_EQ(ContactLog::Of("Zone"),
            (Lines{"TriggerBegin:Hitbox", "TriggerEnd:Hitbox", "TriggerBegin:Hitbox"}));
  EXPECT_EQ(ContactLog::Of("Hitbox"), (Lines{"TriggerBegin:Zone", "TriggerBegin:Zone"}));
}

INSTANTIATE_TEST_SUITE_P(Target, PhysicsDeactivationTest, ::testing::Values("Enemy", "Hitbox"));

TEST_F(PhysicsBodiesTest, GameMovesTeleportBodiesAndStepsWriteBack) {
  auto& mover = Object("Mover", {0, 0});
  auto& rb = Body(mover);
  rb.FixedRotation = false;
  Circle(mover, 0.5f);
  rb.SetVelocity({1, 0});  // before the body exists: handed to it when built
  Frames(60);              // 50 steps
  EXPECT_NEAR(mover.Position().x, 1.0f, 1e-4f);
  EXPECT_EQ(mover.Position().xy(), rb.Position());

  // Moved by game code: the body starts the next step there, keeping its velocity.
  mover.SetPosition({10, 5});
  mover.SetRotation(90);
  uint64_t before = engine_.PhysicsStepsRun();
  Frames(2);
  const float steps = static_cast<float>(engine_.PhysicsStepsRun() - before);
  EXPECT_NEAR(rb.Position().x, 10 + 0.02f * steps, 1e-4f);
  EXPECT_NEAR(rb.Rotation(), 90, 1e-3f);
  EXPECT_EQ(Near({1, 0}, 0.6f), Lines{});

  // Rigidbody::SetPosition teleports both at once, no step needed.
  rb.SetPosition({-4, 0});
  EXPECT_EQ(mover.Position().xy(), (Vec2{-4, 0}));
  EXPECT_EQ(Near({-4, 0}, 0.1f), (Lines{"Mover"}));

  // A body on a child follows its parent when the parent is moved.
  auto& cart = Object("Cart", {0, 20});
  auto& rider = Object("Rider", {21, 20}, &cart);
  auto& riderBody = Body(rider, BodyType::Kinematic);
  Frames(2);
  cart.SetPosition({5, 20});
  Frames(2);
  EXPECT_NEAR(riderBody.Position().x, 26, 1e-4f);
  EXPECT_NEAR(rider.Position().x, 26, 1e-4f);
}

TEST_F(PhysicsBodiesTest, PausedGameRunsNoStepsAndNothingMoves) {
  auto& ball = Object("Ball", {0, 0});
  Body(ball);
  Circle(ball, 0.5f);
  ball.AddBehaviour<Pusher>().velocity = {2, 0};
  Frames(3);
  game::TimeManager::Pause();
  const Vec2 at = ball.Position().xy();
  const uint64_t steps = engine_.PhysicsStepsRun();
  Frames(60);
  EXPECT_EQ(ball.Position().xy(), at);
  EXPECT_EQ(engine_.PhysicsStepsRun(), steps);
  game::TimeManager::Unpause();
  Frames(3);
  EXPECT_GT(ball.Position().x, at.x);
}

TEST(PhysicsNoWorldTest, BodiesAndCollidersDoNothingWithOneLogLine) {
  engine::RegisterPhysicsKinds();
  engine::Engine engine;  // and no PhysicsWorld
  engine::LogCapture log;
  engine::Scene& scene = engine.ActiveScene();
  auto& a = scene.CreateObject("A");
  auto& rb = a.AddBehaviour<engine::Rigidbody>();
  a.AddBehaviour<engine::CircleCollider>();
  scene.CreateObject("B").AddBehaviour<engine::BoxCollider>();
  for (int i = 0; i < 5; ++i) engine.RunFrame(testing_support::kFrame);
  rb.SetVelocity({1, 2});
  rb.SetPosition({3, 4});
  EXPECT_EQ(rb.Velocity(), (Vec2{1, 2}));
  EXPECT_EQ(a.Position().xy(), (Vec2{3, 4}));
  EXPECT_FALSE(rb.InWorld());
  EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                          [](const std::string& l) { return l.find("physics world") != l.npos; }),
            1);
}

}  // namespace
}  // namespace physics_test
