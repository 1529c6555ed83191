// Input: per-frame flags, held state, the pointer shared by mouse and fingers, movement axes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Vec2;

class InputTest : public ::testing::Test {
 protected:
  InputTest() { Input::Reset(); }
  ~InputTest() override { Input::Reset(); }
};

void ExpectVec(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(InputTest, KeyDownLastsOneFrameAndHeldLastsUntilReleased) {
  Input::EndFrame();
  Input::SimulateKeyDown(Key::Space);
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Return));

  Input::EndFrame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  Input::SimulateKeyDown(Key::Space);  // another down without an up is not a new press
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));

  Input::EndFrame();
  Input::SimulateKeyUp(Key::Space);
  EXPECT_FALSE(Input::GetKey(Key::Space));
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));

  Input::EndFrame();
  EXPECT_FALSE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetKeyDown(Key::None));
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesIsStillSeenThatFrame) {
  Input::EndFrame();
  Input::SimulateKeyDown(Key::F1);
  Input::SimulateKeyUp(Key::F1);
  Input::SimulatePointerDown({5, 5});
  Input::SimulatePointerUp();
  EXPECT_TRUE(Input::GetKeyDown(Key::F1));
  EXPECT_TRUE(Input::GetKeyUp(Key::F1));
  EXPECT_FALSE(Input::GetKey(Key::F1));
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
}

TEST_F(InputTest, KeyboardAxesComeFromWasdAndArrows) {
  struct Case {
    std::vector<Key> held;
    Vec2 simulated;
    Vec2 expected;
  };
  const Case cases[] = {
      {{Key::W}, {}, {0, 1}},
      {{Key::S}, {}, {0, -1}},
      {{Key::A}, {}, {-1, 0}},
      {{Key::D}, {}, {1, 0}},
      {{Key::Up, Key::Right}, {}, {1, 1}},  // diagonals are not normalised here
      {{Key::Down, Key::Left}, {}, {-1, -1}},
      {{Key::Left, Key::A}, {}, {-1, 0}},  // both keys of one direction do not add up
      {{Key::A, Key::D}, {}, {0, 0}},
      {{}, {0.5f, -0.25f}, {0.5f, -0.25f}},
      {{Key::D}, {0.5f, 0}, {1, 0}},  // keys plus simulated axes stay within [-1, 1]
  };
  for (const Case& c : cases) {
    Input::Reset();
    for (Key k : c.held) Input::SimulateKeyDown(k);
    Input::SimulateKeyboardAxes(c.simulated);
    SCOPED_TRACE(testing::Message() << c.held.size() << " keys, expected (" << c.expected.x << ", "
                                    << c.expected.y << ")");
    ExpectVec(Input::KeyboardAxes(), c.expected);
  }
}

TEST_F(InputTest, GamepadAxesDropTheDeadZoneAndStayInTheUnitCircle) {
  struct Case {
    Vec2 stick, expected;
  };
  const Case cases[] = {
      {{0.15f, 0.1f}, {0, 0}},   // resting noise
      {{0.2f, 0}, {0, 0}},       // the edge of the dead zone
      {{0, -0.6f}, {0, -0.5f}},  // rescaled: halfway out of the dead zone reads half
      {{1, 0}, {1, 0}},
      {{1, 1}, {0.70711f, 0.70711f}},  // a square pad's corner is still length 1
  };
  for (const Case& c : cases) {
    Input::SimulateGamepadAxes(c.stick);
    SCOPED_TRACE(testing::Message() << "stick (" << c.stick.x << ", " << c.stick.y << ")");
    ExpectVec(Input::GamepadAxes(), c.expected);
  }
}

TEST_F(InputTest, TheFirstFingerHoldsThePointerUntilItLiftsAndTheMouseWaitsItsTurn) {
  Input::EndFrame();
  Input::SimulateTouchDown(1, {10, 20});
  Input::SimulateTouchDown(2, {100, 100});
  Input::SimulatePointerMove({500, 500});  // the mouse cannot move a pointer a finger holds
  Input::SimulatePointerDown({500, 500});
  EXPECT_TRUE(Input::GetPointerDown());
  ExpectVec(Input::PointerPosition(), {10, 20});
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).id, 1);
  EXPECT_EQ(Input::GetTouch(1).id, 2);
  EXPECT_TRUE(Input::GetTouch(1).began);

  Input::EndFrame();
  EXPECT_FALSE(Input::GetTouch(0).began);
  Input::SimulateTouchMove(2, {120, 120});  // only the first finger moves the pointer
  ExpectVec(Input::PointerPosition(), {10, 20});
  Input::SimulateTouchMove(1, {30, 40});
  ExpectVec(Input::PointerPosition(), {30, 40});

  Input::EndFrame();
  Input::SimulateTouchUp(1);
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_EQ(Input::FindTouch(1), nullptr);
  ASSERT_NE(Input::FindTouch(2), nullptr);
  ExpectVec(Input::FindTouch(2)->position, {120, 120});
  Input::SimulateTouchMove(2, {200, 200});  // a finger that landed meanwhile does not inherit it
  ExpectVec(Input::PointerPosition(), {30, 40});

  Input::EndFrame();
  Input::SimulatePointerDown({5, 5});
  Input::SimulateTouchUp(2);  // the mouse holds the pointer now; a finger lifting leaves it
  EXPECT_TRUE(Input::GetPointer());
  ExpectVec(Input::PointerPosition(), {5, 5});
}

TEST_F(InputTest, FingersBeyondTheLimitAreIgnoredUntilOneLifts) {
  for (int id = 0; id <= Input::kMaxTouches; ++id) Input::SimulateTouchDown(id, {1, 1});
  EXPECT_EQ(Input::TouchCount(), Input::kMaxTouches);
  EXPECT_EQ(Input::FindTouch(Input::kMaxTouches), nullptr);
  Input::SimulateTouchUp(99);  // unknown fingers lifting change nothing
  Input::SimulateTouchUp(3);
  Input::SimulateTouchDown(42, {2, 2});
  EXPECT_EQ(Input::TouchCount(), Input::kMaxTouches);
  EXPECT_EQ(Input::GetTouch(Input::kMaxTouches - 1).id, 42);
}

TEST_F(InputTest, ReleaseAllLeavesNothingHeld) {
  Input::SimulateKeyDown(Key::W);
  Input::SimulatePointerDown({1, 1});
  Input::SimulateTouchDown(7, {2, 2});
  Input::SimulateGamepadAxes({1, 0});
  Input::EndFrame();
  Input::ReleaseAll();
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_TRUE(Input::GetKeyUp(Key::W));
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_EQ(Input::TouchCount(), 0);
  ExpectVec(Input::KeyboardAxes(), {0, 0});
  ExpectVec(Input::GamepadAxes(), {0, 0});
}

}  // namespace
