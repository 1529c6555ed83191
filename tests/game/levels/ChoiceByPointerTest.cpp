// The waiting screen and the first weapon choice driven by the pointer a person uses, on the
// real scene: the start button starts the run, a card takes its weapon, a press that began
// before the choice opened never picks from it, and a press cut short by the window losing focus
// picks nothing.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/EventPump.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQuery.h"
#include "game/core/DialogManager.h"
#include "game/core/TimeManager.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/levels/LevelManager.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/Weapon.h"
#include "tests/support/TestWorld.h"

namespace {

class ChoiceByPointerTest : public testing_support::TestWorld {
 protected:
  void SetUp() override {
    Load("MainScene");
    Frames(1);
  }
  // A press and a release on `name`'s button as soon as it takes presses; false if it never does.
  bool Click(const char* name, int patienceFrames = 60) {
    engine::Vec2 at;
    for (int i = 0; i < patienceFrames; ++i) {
      if (engine::SceneObject* o = scene().Find(name); o && engine::UiQuery::ClickPoint(*o, at)) {
        engine::Input::SimulatePointerMove(at);
        engine::Input::SimulatePointerDown(at);
        Frames(1);
        engine::Input::SimulatePointerUp();
        Frames(1);
        return true;
      }
      Frames(1);
    }
    return false;
  }
  // Levels gained so far, over every weapon owned: one per weapon taken.
  int Taken() {
    int levels = 0;
    for (const auto& w : game::PlayerWeapons::Instance().EquippedWeapons)
      if (w) levels += w->Level;
    return levels;
  }
};

TEST_F(ChoiceByPointerTest, TheStartButtonOpensTheFirstChoiceAndACardTakesItsWeapon) {
  ASSERT_TRUE(game::TimeManager::IsPaused()) << "the waiting screen first";
  ASSERT_TRUE(Click("StartButton"));
  EXPECT_TRUE(game::TimeManager::IsPaused()) << "paused again by the first choice";
  ASSERT_TRUE(Click("LevelUpOffer1"));
  EXPECT_EQ(Taken(), 1);
  EXPECT_FALSE(game::TimeManager::IsPaused());
}

TEST_F(ChoiceByPointerTest, APressBegunBeforeTheChoiceOpenedNeverPicksFromIt) {
  ASSERT_TRUE(Click("StartButton"));
  ASSERT_TRUE(Click("LevelUpOffer0"));  // the first choice, out of the way
  Frames(30);
  // A thumb held down (as when steering) on the spot of the middle card when the next choice
  // opens, and let go over it.
  engine::SceneObject* middle = scene().Find("LevelUpOffer1");
  ASSERT_EQ(middle, nullptr) << "no choice on show yet";
  engine::Input::SimulatePointerMove({270, 480});
  engine::Input::SimulatePointerDown({270, 480});
  Frames(1);
  game::LevelManager::Instance().LevelUp();
  Frames(30);  // past the card's quarter second
  middle = scene().Find("LevelUpOffer1");
  ASSERT_NE(middle, nullptr);
  engine::ScreenRect rect;
  ASSERT_TRUE(engine::UiRects::ScreenRectOf(*middle, rect));
  ASSERT_TRUE(rect.Contains({270, 480})) << "the thumb rests on the middle card";
  engine::Input::SimulatePointerUp();
  Frames(1);
  EXPECT_EQ(Taken(), 1) << "the held press took nothing";
  EXPECT_TRUE(game::DialogManager::Instance().Dialog_TreasureChest->IsOpen());
  ASSERT_TRUE(Click("LevelUpOffer1"));  // a fresh press does
  EXPECT_EQ(Taken(), 2);
  EXPECT_FALSE(game::DialogManager::Instance().Dialog_TreasureChest->IsOpen());
}

// A level-up while the choice is open puts new offers on the cards under the player's thumb: a tap
// in the next frames, meant for the old offer, takes nothing; the cards flash, and take presses
// again a quarter second after the change, as when the choice opened.
TEST_F(ChoiceByPointerTest, OffersReplacedUnderTheThumbWaitTheirQuarterSecondAgain) {
  ASSERT_TRUE(Click("StartButton"));
  engine::SceneObject* card = scene().Find("LevelUpOffer1");
  ASSERT_NE(card, nullptr);
  engine::Vec2 at;
  for (int i = 0; i < 60 && !engine::UiQuery::ClickPoint(*card, at); ++i) Frames(1);
  ASSERT_TRUE(engine::UiQuery::ClickPoint(*card, at)) << "the first offers take presses";
  const engine::Button& button = *card->GetBehaviour<engine::Button>();
  EXPECT_EQ(button.GuardFlash(), 0) << "no flash when the choice first opens";
  game::LevelManager::Instance().LevelUp();  // replaces the offers, the page stays
  Frames(1);
  EXPECT_FALSE(engine::UiQuery::ClickPoint(*card, at)) << "the new offers wait";
  EXPECT_GT(button.GuardFlash(), 0) << "the cards flash";
  engine::Input::SimulatePointerMove(at);
  engine::Input::SimulatePointerDown(at);
  Frames(1);
  engine::Input::SimulatePointerUp();
  Frames(1);
  EXPECT_EQ(Taken(), 0) << "the tap meant for the old offer took a new one";
  EXPECT_TRUE(game::DialogManager::Instance().Dialog_TreasureChest->IsOpen());
  Frames(8);  // 11 frames since the change: still within the quarter second
  EXPECT_FALSE(engine::UiQuery::ClickPoint(*card, at));
  ASSERT_TRUE(Click("LevelUpOffer1"));  // a few frames on, the card takes a press
  EXPECT_EQ(Taken(), 1);
  EXPECT_EQ(button.GuardFlash(), 0);
}

// A thumb on a card when the window loses focus (another window, a call on the phone): the
// platform never sends that press's release, so the window lets go of everything itself. That
// is no lift over the card: the choice stays open, nothing is taken, and no pause screen covers
// it; back in focus, a fresh press takes the card.
TEST_F(ChoiceByPointerTest, AFocusLossWhileACardIsHeldTakesNothing) {
  std::string error;
  std::unique_ptr<engine::EventPump> events = engine::EventPump::StartHeadless(error);
  ASSERT_TRUE(events) << error;
  auto platform = [&](engine::PlatformEvent event) {
    ASSERT_TRUE(engine::PushPlatformEvent(event, 0, error)) << error;
    events->Pump();  // as the window does before a frame, and hands the focus on
    engine_.SetApplicationFocus(events->HasApplicationFocus());
    Frames(1);
  };
  ASSERT_TRUE(Click("StartButton"));
  engine::Vec2 at;
  for (int i = 0; i < 60 && !engine::UiQuery::ClickPoint(*scene().Find("LevelUpOffer2"), at); ++i)
    Frames(1);
  engine::Input::SimulatePointerMove(at);
  engine::Input::SimulatePointerDown(at);
  Frames(1);
  platform(engine::PlatformEvent::WindowFocusLost);
  Frames(30);
  EXPECT_EQ(Taken(), 0);
  EXPECT_TRUE(game::DialogManager::Instance().Dialog_TreasureChest->IsOpen());
  platform(engine::PlatformEvent::WindowFocusGained);
  EXPECT_TRUE(game::TimeManager::IsPaused());
  EXPECT_FALSE(scene().Find("ResumeButton")) << "no pause screen over the choice";
  ASSERT_TRUE(Click("LevelUpOffer2"));
  EXPECT_EQ(Taken(), 1);
}

}  // namespace
