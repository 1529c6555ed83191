// Presses, clicks and keys on the heads-up display and a three-row dialog over the joystick
// (tests/fixtures/assets/scenes/InterfaceKit.json), driven by the pointer events a person makes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiScreen.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using engine::Input;
using engine::Key;
using engine::UiQuery;
using engine::UiSelection;
using engine::Vec2;

constexpr Vec2 kEmpty{270, 480};      // nothing there but the field
constexpr Vec2 kStickEdge{330, 770};  // on the joystick, beside the button on its centre

class UiInputTest : public testing_support::UiTestWorld {
 protected:
  UiInputTest() : UiTestWorld(PAWSTORM_FIXTURES_DIR "/assets") {
    Load("InterfaceKit");
    Wait(0.5f);  // the display has been on screen long enough to take presses
  }
  ~UiInputTest() override { engine::Time::SetTimeScale(1); }

  engine::SceneObject& Dialog() { return Get("Dialog"); }
  void OpenDialog() {
    Frame([&] { Dialog().SetActive(true); });
  }
  engine::Joystick& Stick() { return *Get("Joystick").GetBehaviour<engine::Joystick>(); }
};

TEST_F(UiInputTest, AClickIsAPressAndAReleaseOnTheSameButton) {
  struct Case {
    const char* gesture;
    std::vector<Vec2> movesWhileHeld;
    int clicks;
    bool focusLost = false;  // the window let go of everything, not the person
  };
  const Vec2 pause{485, 55}, stickButton{270, 770};
  const Case cases[] = {
      {"press and release in place", {}, 1},
      {"a wobble within the button", {{480, 60}, {490, 50}}, 1},
      {"slid off and let go elsewhere", {kEmpty}, 0},
      {"slid off and back on", {kEmpty, pause}, 1},
      {"let go on another button", {stickButton}, 0},
      {"the window lost focus while it was held", {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gesture);
    int& pauses = Clicks("PauseButton");
    int& others = Clicks("StickButton");
    pauses = others = 0;
    Press(pause);
    EXPECT_EQ(pauses, 0);  // nothing before the release
    for (Vec2 at : c.movesWhileHeld) MoveTo(at);
    if (c.focusLost)
      Frame([] { Input::ReleaseAll(); });
    else
      Release();
    EXPECT_EQ(pauses, c.clicks);
    EXPECT_EQ(others, 0);
  }
}

TEST_F(UiInputTest, AFailingListenerIsLoggedAndTheOthersStillRun) {
  ButtonOf("PauseButton").AddListener([] { throw std::runtime_error("no pause menu yet"); });
  int& clicks = Clicks("PauseButton");
  engine::LogCapture log;
  Tap(CentreOf("PauseButton"));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.Contains("OnClick of Button on \"PauseButton\" failed: no pause menu yet"));
}

TEST_F(UiInputTest, APressBegunBeforeTheDialogOpenedNeverClicksIt) {
  int& row = Clicks("Row1");
  const Vec2 onRow1{270, 500};
  Press(onRow1);  // a thumb on the field where the row will appear
  OpenDialog();
  Wait(0.5f);
  MoveTo(onRow1 + Vec2{5, 0});
  Release();
  EXPECT_EQ(row, 0);
  Tap(onRow1);  // a press made on the open dialog does
  EXPECT_EQ(row, 1);
}

TEST_F(UiInputTest, ButtonsIgnorePressesForTheirFirstQuarterSecondOfUnscaledTime) {
  for (float timeScale : {1.0f, 0.0f}) {  // paused while a dialog shows, or not
    SCOPED_TRACE(timeScale);
    engine::Time::SetTimeScale(timeScale);
    int& row = Clicks("Row0");
    row = 0;
    OpenDialog();
    Vec2 at;
    EXPECT_FALSE(UiQuery::ClickPoint(Get("Row0"), at));
    const Vec2 onRow0 = CentreOf("Row0");
    Wait(0.1f);
    Tap(onRow0);  // pressed 0.12 s after the dialog came on screen
    EXPECT_EQ(row, 0);
    Wait(0.15f);
    ASSERT_TRUE(UiQuery::ClickPoint(Get("Row0"), at));
    Tap(at);
    EXPECT_EQ(row, 1);
    Frame([&] { Dialog().SetActive(false); });
  }
}

TEST_F(UiInputTest, TheTopMostWidgetTakesThePressAndAPanelShieldsWhatIsUnderIt) {
  int& pause = Clicks("PauseButton");
  int& row0 = Clicks("Row0");
  const Vec2 pauseAt = CentreOf("PauseButton");
  OpenDialog();
  Wait(0.3f);
  Tap(pauseAt);  // under the dialog's backdrop
  EXPECT_EQ(pause, 0);
  EXPECT_TRUE(engine::UiInput::TakesPressAt(pauseAt));
  Tap(CentreOf("Icon0"));  // the row's icon: a press on it presses the row
  EXPECT_EQ(row0, 1);
  Vec2 at;
  EXPECT_FALSE(UiQuery::ClickPoint(Get("PauseButton"), at));  // covered
  ButtonOf("Row0").interactable = false;
  Tap(CentreOf("Row0"));  // a row that is not pressable swallows the press
  EXPECT_EQ(row0, 1);
  EXPECT_FALSE(UiQuery::ClickPoint(Get("Row0"), at));
}

TEST_F(UiInputTest, TheJoystickTakesOnlyPressesNoWidgetTook) {
  int& button = Clicks("StickButton");
  Press(CentreOf("StickButton"));  // the button on the stick's centre takes it
  EXPECT_TRUE(engine::UiInput::PointerCaptured());
  EXPECT_FALSE(Stick().IsDragged());
  MoveTo(kStickEdge);
  EXPECT_FLOAT_EQ(Stick().Horizontal(), 0);
  Release();
  EXPECT_EQ(button, 0);  // let go off it

  Press(kStickEdge);  // the stick around the button is the stick's
  EXPECT_FALSE(engine::UiInput::PointerCaptured());
  EXPECT_TRUE(Stick().IsDragged());
  Release();

  // Also when the stick reads its input before the canvas in the frame, and with a finger.
  engine::Canvas& canvas = *Get("Canvas").GetBehaviour<engine::Canvas>();
  Frame([&] {
    canvas.SetEnabled(false);
    canvas.SetEnabled(true);  // now last in the frame's order
  });
  Frame([&] { Input::SimulateTouchDown(7, CentreOf("StickButton")); });
  EXPECT_FALSE(Stick().IsDragged());
  Frame([] { Input::SimulateTouchUp(7); });
  EXPECT_EQ(button, 1);

  OpenDialog();  // the backdrop covers the stick: steering stops at the dialog
  Press(kStickEdge);
  EXPECT_FALSE(Stick().IsDragged());
  Release();
}

TEST_F(UiInputTest, ArrowKeysMoveTheSelectionAndEnterClicksIt) {
  int& row1 = Clicks("Row1");
  int& row2 = Clicks("Row2");
  OpenDialog();
  Wait(0.3f);
  PressKey(Key::Down);
  EXPECT_EQ(UiSelection::Selected(), nullptr);  // nothing selected, nothing to move from
  UiSelection::Select(&ButtonOf("Row0"));
  struct Step {
    Key key;
    const char* selected;
  };
  const Step steps[] = {{Key::Down, "Row1"},       {Key::Down, "Row2"}, {Key::Down, "Row2"},
                        {Key::GamepadUp, "Row1"},  {Key::Left, "Row1"}, {Key::Up, "Row0"},
                        {Key::Up, "Row0"},  // the pause button above is under the backdrop
                        {Key::GamepadDown, "Row1"}};
  for (const Step& step : steps) {
    PressKey(step.key);
    EXPECT_EQ(UiSelection::Selected(), &ButtonOf(step.selected)) << "then " << step.selected;
  }
  // The selection shows: a frame of four quads around the row, over it.
  const engine::ScreenRect row = RectOf("Row1");
  int framing = 0;
  for (const engine::OverlayQuad& q : engine::Overlay::Current().Quads())
    if (q.x <= row.x && q.x + q.width >= row.x && q.y <= row.y && q.y + q.height >= row.y &&
        q.width < row.width + 20 && q.height < 20 && q.sprite == nullptr && q.texture == nullptr)
      ++framing;
  EXPECT_GE(framing, 1);

  PressKey(Key::Return);
  EXPECT_EQ(row1, 1);
  PressKey(Key::Down);
  PressKey(Key::GamepadA);
  EXPECT_EQ(row2, 1);
  ButtonOf("Row2").interactable = false;
  PressKey(Key::Return);
  EXPECT_EQ(row2, 1);
}

// The frame must not read as a button's own border (the game's are warm gold and orange): cold
// colours, and marks at the corners beyond the line around the button.
TEST_F(UiInputTest, TheSelectionFrameIsColdAndMarksTheCorners) {
  OpenDialog();
  UiSelection::Select(&ButtonOf("Row1"));
  Wait(0.1f);
  const engine::ScreenRect row = RectOf("Row1");
  int framing = 0, beyondTheCorner = 0;
  for (const engine::OverlayQuad& q : engine::Overlay::Current().Quads()) {
    const bool near = q.x >= row.x - 20 && q.y >= row.y - 20 &&
                      q.x + q.width <= row.x + row.width + 20 &&
                      q.y + q.height <= row.y + row.height + 20;
    const bool outside = q.x + q.width <= row.x + 0.5f || q.x >= row.x + row.width - 0.5f ||
                         q.y + q.height <= row.y + 0.5f || q.y >= row.y + row.height - 0.5f;
    if (q.sprite || q.texture || !near || !outside) continue;
    ++framing;
    EXPECT_GE(q.color.b, 0.9f) << "a warm quad at (" << q.x << ", " << q.y << ")";
    if (q.x + q.width <= row.x - 1 && q.y < row.y) ++beyondTheCorner;
  }
  EXPECT_GE(framing, 4);
  EXPECT_GE(beyondTheCorner, 1) << "no mark outside the top-left corner";
}

// A screen that lets presses through to what lies under it (a panel over the display, no
// backdrop): the pointer still reaches the pause button there, but the keys stay on the buttons
// of the screen and never go under it; as it closes, nothing is left selected.
TEST_F(UiInputTest, TheKeysNeverGoToAButtonUnderTheOpenScreen) {
  Get("Backdrop").GetBehaviour<engine::Image>()->raycastTarget = false;
  Dialog().AddBehaviour<engine::UiScreen>();
  OpenDialog();
  Wait(0.3f);
  EXPECT_EQ(UiSelection::Selected(), &ButtonOf("Row0")) << "the screen selects its first button";
  Vec2 at;
  ASSERT_TRUE(UiQuery::ClickPoint(Get("PauseButton"), at));
  for (Key key : {Key::Up, Key::Right, Key::GamepadUp}) {
    PressKey(key);
    EXPECT_EQ(UiSelection::Selected(), &ButtonOf("Row0"));
  }
  PressKey(Key::Down);
  EXPECT_EQ(UiSelection::Selected(), &ButtonOf("Row1"));
  Frame([&] { Dialog().SetActive(false); });
  EXPECT_EQ(UiSelection::Selected(), nullptr);
}

TEST_F(UiInputTest, EnterIgnoresADialogsFirstQuarterSecondToo) {
  int& row = Clicks("Row0");
  OpenDialog();
  UiSelection::Select(&ButtonOf("Row0"));  // the dialog selects its first row as it opens
  PressKey(Key::Return);
  EXPECT_EQ(row, 0);
  Wait(0.25f);
  PressKey(Key::Return);
  EXPECT_EQ(row, 1);
}

TEST_F(UiInputTest, ClickPointNamesAPointWhosePressClicksAndNothingElse) {
  struct Case {
    const char* object;
    bool clickable;
  };
  const Case cases[] = {{"PauseButton", true},
                        {"StickButton", true},
                        {"LevelText", false},  // no button
                        {"Row0", false}};      // hidden
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    engine::SceneObject* object = scene().Find(c.object);
    Vec2 at{-1, -1};
    const bool clickable = object && UiQuery::ClickPoint(*object, at);
    EXPECT_EQ(clickable, c.clickable);
    if (!clickable) continue;
    int& clicks = Clicks(c.object);
    Tap(at);
    EXPECT_EQ(clicks, 1);
  }
}

}  // namespace
