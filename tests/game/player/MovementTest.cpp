// The hero's movement on the physics step, the camera following it, and the hero marker.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/store/Settings.h"
#include "game/controls/PlayerInput.h"
#include "game/core/DeveloperMode.h"
#include "game/core/DialogManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/player/CharacterController.h"
#include "tests/support/TestWorld.h"

namespace {

using game::CharacterController;

// Runs the hero's CharacterController through whole frames of a playing scene and reads the
// outcome from its Rigidbody, the camera and the log. Steering arrives either as simulated
// keyboard axes or, with PlayerInput disabled, as a DesiredDirection set by hand. The accessors
// search the scene again on every call, so a test that destroys the hero has to copy what it needs
// first. Developer mode is static and outlives a fixture, which is why it is switched off both
// before and after each test.
class MovementTest : public testing_support::TestWorld {
 protected:
  void SetUp() override {
    engine::InstallSettings(std::make_unique<testing_support::SavingStore>());
    game::DeveloperMode::SetEnabled(false);
    StartPlay();
  }
  void TearDown() override { game::DeveloperMode::SetEnabled(false); }
  engine::SceneObject& hero() { return *scene().Find("Player"); }
  CharacterController& mover() { return *hero().GetBehaviour<CharacterController>(); }
  engine::Rigidbody& body() { return *hero().GetBehaviour<engine::Rigidbody>(); }
};

TEST_F(MovementTest, DirectionIsClampedToLengthOneButNeverScaledUp) {
  struct Case {
    engine::Vec2 desired, direction;
  };
  // {1, 1} is about 1.414 long, so each part is divided by that to give 0.7071, and at speed 3 the
  // body moves at 2.121 per axis. {0.3, 0} is shorter than one and stays, for a velocity of 0.9.
  // The zero row must stay zero: dividing by its length would give NaN.
  const Case cases[] = {{{1, 1}, {0.70710678f, 0.70710678f}},
                        {{0.3f, 0}, {0.3f, 0}},
                        {{0, -2}, {0, -1}},
                        {{0, 0}, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.desired.x << "," << c.desired.y);
    mover().MaxSpeed = 3;
    engine::Input::ReleaseAll();
    hero().GetBehaviour<game::PlayerInput>()->SetEnabled(false);  // steer by hand
    mover().DesiredDirection = c.desired;
    Frames(2);  // at least one physics step
    // The clamped vector is expected back in DesiredDirection itself, not only in the velocity.
    EXPECT_NEAR(mover().DesiredDirection.x, c.direction.x, 1e-4);
    EXPECT_NEAR(mover().DesiredDirection.y, c.direction.y, 1e-4);
    EXPECT_NEAR(body().Velocity().x, c.direction.x * 3, 1e-3);
    EXPECT_NEAR(body().Velocity().y, c.direction.y * 3, 1e-3);
  }
}

// A boss buffed for an hour has a speed beyond any float: it moves at the limit.
TEST_F(MovementTest, ASpeedGrownPastTheLimitMovesAtTheLimit) {
  hero().GetBehaviour<game::PlayerInput>()->SetEnabled(false);
  // 1.2 to the power 600 is about 10^47, far past the largest float of about 3.4 * 10^38, so the
  // product ends as infinity and stays there.
  for (int buff = 0; buff < 600; ++buff) mover().MaxSpeed *= 1.2f;
  ASSERT_TRUE(std::isinf(mover().MaxSpeed));
  mover().DesiredDirection = {1, 0};
  Frames(3);
  // Without the limit the body would get an infinite x, and infinity times the direction's zero y
  // is NaN.
  EXPECT_FLOAT_EQ(body().Velocity().x, CharacterController::kSpeedLimit);
  EXPECT_TRUE(std::isfinite(hero().Position().x));
}

TEST_F(MovementTest, TheJoystickSteersAndTheLastDirectionIsKept) {
  EXPECT_EQ(mover().LastNonZeroDirection, (engine::Vec2{1, 0})) << "before any movement";
  engine::Input::SimulateKeyboardAxes({0, -1});  // keys feed the on-screen joystick's axes
  Frames(30);
  EXPECT_LT(hero().Position().y, -0.5f) << "moved down";
  EXPECT_NEAR(mover().LastNonZeroDirection.y, -1, 1e-4);
  // Zero axes stand for a released stick. They must stop the body without overwriting the
  // remembered direction.
  engine::Input::SimulateKeyboardAxes({0, 0});
  Frames(3);
  EXPECT_EQ(body().Velocity(), (engine::Vec2{0, 0})) << "released: the hero stops";
  EXPECT_NEAR(mover().LastNonZeroDirection.y, -1, 1e-4) << "and keeps facing down";
}

TEST_F(MovementTest, NothingMovesWhilePaused) {
  // The axes stay held throughout, so the pause alone keeps the hero in place, and the same input
  // moves it again after Unpause.
  engine::Input::SimulateKeyboardAxes({1, 0});
  game::TimeManager::Pause();
  engine::Vec3 before = hero().Position();
  Frames(30);
  EXPECT_EQ(hero().Position(), before);
  game::TimeManager::Unpause();
  Frames(30);
  EXPECT_GT(hero().Position().x, before.x + 0.5f);
}

TEST_F(MovementTest, BlinkAwayPushesInProportionToTheDistance) {
  auto& target = scene().CreateObject("Target");
  body().SetPosition({2, 0});
  // The push is the offset from the target times the factor: from x 2 with the target at the
  // origin, 2 + 2 * 0.5 = 3. It shows on the body at once, with no frame in between.
  mover().BlinkAwayFromTarget(target, 0.5f);
  EXPECT_NEAR(body().Position().x, 3, 1e-5);
  EXPECT_NEAR(body().Position().y, 0, 1e-5);
  // Now target and body share one spot, so the offset has no length and no direction. The result
  // must stay 3 and not turn into NaN.
  target.SetPosition({3, 0});
  mover().BlinkAwayFromTarget(target, 0.5f);
  EXPECT_NEAR(body().Position().x, 3, 1e-5) << "on the target: no push";
}

TEST_F(MovementTest, TheCameraFollowsTheHeroAndStopsWhereItDied) {
  engine::Input::SimulateKeyboardAxes({1, 1});
  Frames(40);
  engine::SceneObject& camera = *scene().Find("Main Camera");
  EXPECT_FLOAT_EQ(camera.Position().x, hero().Position().x);
  EXPECT_FLOAT_EQ(camera.Position().y, hero().Position().y);
  EXPECT_FLOAT_EQ(camera.Position().z, -10) << "the camera keeps its own depth";

  engine::Input::SimulateKeyboardAxes({0, 0});
  Frames(3);  // stand still, so the spot of death is known
  // A copy, since the hero is destroyed two lines on and every later check compares with this
  // spot.
  engine::Vec3 last = hero().Position();
  engine::LogCapture log;
  scene().Destroy(hero());
  Frames(3);
  EXPECT_FLOAT_EQ(camera.Position().x, last.x);
  // The hero's marker stored where it died; the substitute target stands there.
  EXPECT_NEAR(game::DialogManager::Instance().PlayerPos.x, last.x, 1e-4);
  engine::SceneObject& substitute = game::EnemyTarget::Instance().Object();
  EXPECT_EQ(substitute.Name(), "New Object");
  Frames(1);
  EXPECT_NEAR(substitute.Position().x, last.x, 1e-4);
  EXPECT_NEAR(substitute.Position().y, last.y, 1e-4);
  // The cast drops the fraction of a frame and the + 1 makes up for it, so the wait covers the
  // whole delay.
  Frames(static_cast<int>(game::DialogManager::kResultDelay / testing_support::kFrame) + 1);
  EXPECT_TRUE(log.Contains("result dialog requested")) << "the hero's input asked for the result";
}

TEST_F(MovementTest, DeveloperKeysThatTouchTheSaveActOnlyInDeveloperMode) {
  engine::LogCapture log;
  engine::Settings().SetInt("Legacy Points", 12);
  engine::Input::SimulateKeyDown(engine::Key::F3);
  Frames(1);
  EXPECT_EQ(engine::Settings().GetInt("Legacy Points"), 12) << "a stray key changes nothing";
  engine::Input::SimulateKeyDown(engine::Key::F4);
  Frames(1);
  EXPECT_TRUE(engine::Settings().HasKey("Legacy Points"));
  EXPECT_FALSE(log.Contains("F3:") || log.Contains("F4:"));

  game::DeveloperMode::SetEnabled(true);
  // F3 and F4 are still down from the first half; letting go makes the next SimulateKeyDown a new
  // press.
  engine::Input::ReleaseAll();
  engine::Input::SimulateKeyDown(engine::Key::F3);
  Frames(1);
  EXPECT_EQ(engine::Settings().GetInt("Legacy Points"), 999999);
  // F3 is still held here, and the exact list of log lines below shows that a held key acts once.
  engine::Input::SimulateKeyDown(engine::Key::F4);
  Frames(1);
  EXPECT_FALSE(engine::Settings().HasKey("Legacy Points"));
  // Each written once its change is stored, for tools that read the log.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"F3: 999999 legacy points stored",
                                                   "F4: every stored setting deleted"}));
}

TEST_F(MovementTest, QuittingDoesNotAskForTheResult) {
  engine::LogCapture log;
  // The hero's death leads to the result request in the camera test; ending the program must not.
  engine_.Quit();
  EXPECT_FALSE(log.Contains("result dialog requested"));
}

}  // namespace
