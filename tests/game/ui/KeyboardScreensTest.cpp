// Keyboard and gamepad players on the real scene: every screen that takes presses selects its
// first button as it opens, the keys move among the buttons of the screen on top only, and the
// selection goes back to the screen below as one closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQuery.h"
#include "game/core/DialogManager.h"
#include "game/core/TimeManager.h"
#include "game/hud/Dialog_Pause.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/levels/LevelManager.h"
#include "game/meta/Dialog_Result.h"
#include "game/meta/Dialog_Shop.h"
#include "game/relics/Dialog_Relic.h"
#include "game/relics/Relic.h"
#include "game/relics/RelicManager.h"
#include "game/weapons/Weapon.h"
#include "tests/support/MainSceneWorld.h"

namespace {

using engine::Key;
using game::DialogManager;

class KeyboardScreensTest : public testing_support::MainSceneWorld {
 protected:
  // The name of the selected button's object, "" for none.
  std::string Selected() {
    const engine::Button* b = engine::UiSelection::Selected();
    return b ? b->Object().Name() : "";
  }
  void Press(engine::Key key) {
    engine::Input::SimulateKeyDown(key);
    Frames(1);
    engine::Input::SimulateKeyUp(key);
    Frames(1);
  }
  void Start() {
    hub().StartGame();
    Frames(1);
  }
  void Pause() {
    hub().Dialog_Pause->Toggle();
    Frames(1);
  }
  void Relic() {
    game::RelicManager::Instance().SpawnRelic({3, 0});
    hub().DoDialog_Relic(game::RelicManager::Instance().relic->Object());
    Frames(1);
  }
};

TEST_F(KeyboardScreensTest, EachScreenSelectsItsFirstButtonAsItOpens) {
  struct Case {
    const char* screen;
    std::function<void()> open;
    const char* first;
  };
  const Case cases[] = {
      {"waiting screen", [] {}, "StartButton"},
      {"help", [this] { hub().GoToPage(1); }, "BackButton"},
      {"help closed", [this] { hub().GoToPage(1), hub().GoToPage(0); }, "StartButton"},
      {"legacy upgrades", [this] { hub().DoDialog_Popup(); }, "Upgrade 1"},
      {"cat shop", [this] { hub().Dialog_Shop->Popup(); }, "ShopPreviousButton"},
      {"cat shop cancelled",
       [this] { hub().Dialog_Shop->Popup(), hub().Dialog_Shop->ShopCancel(); }, "StartButton"},
      {"weapon choice", [this] { Start(); }, "LevelUpOffer0"},
      {"chest",
       [this] {
         Start();
         hub().Dialog_TreasureChest->TakeWeapon(0);
         engine::SceneObject& chest = scene().CreateObject("Chest");
         hub().DoDialog_TreasureChest(&chest, {game::Weapon::GetWeaponByName("Boomerang")});
       },
       "ChestOffer"},
      {"relic reveal",
       [this] {
         Start();
         hub().Dialog_TreasureChest->TakeWeapon(0);
         Relic();
       },
       "RelicCloseButton"},
      {"pause",
       [this] {
         Start();
         hub().Dialog_TreasureChest->TakeWeapon(0);
         Pause();
       },
       "ResumeButton"},
      {"play, nothing open",
       [this] {
         Start();
         hub().Dialog_TreasureChest->TakeWeapon(0);
       },
       ""},
      {"result",
       [this] {
         Start();
         hub().Dialog_TreasureChest->TakeWeapon(0);
         hub().Dialog_Result->Popup();
       },
       "ResultCloseButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Begin();
    c.open();
    Frames(1);
    EXPECT_EQ(Selected(), c.first);
  }
}

// The pause screen is drawn over the weapon choice: a level-up while it shows opens the choice
// behind it, and the keys stay on the pause screen's buttons until it goes.
TEST_F(KeyboardScreensTest, TheKeysNeverReachAButtonBehindTheScreenOnTop) {
  Start();
  hub().Dialog_TreasureChest->TakeWeapon(0);
  Pause();
  game::LevelManager::Instance().LevelUp();  // gems still count while paused
  Frames(20);
  ASSERT_TRUE(hub().Dialog_TreasureChest->IsOpen());
  EXPECT_EQ(Selected(), "ResumeButton");
  for (engine::Key key : {Key::Down, Key::Left, Key::Right, Key::Up, Key::Up, Key::GamepadDown,
                          Key::GamepadLeft, Key::GamepadRight, Key::Down}) {
    Press(key);
    EXPECT_TRUE(Selected() == "ResumeButton" || Selected() == "HomeButton") << Selected();
  }
  Press(Key::Up);
  ASSERT_EQ(Selected(), "ResumeButton");
  Press(Key::Return);
  EXPECT_FALSE(hub().Dialog_Pause->IsShown());
  EXPECT_EQ(Selected(), "LevelUpOffer0") << "the choice below takes the selection";

  // A reveal over the pause screen hands it back as it closes.
  hub().Dialog_TreasureChest->TakeWeapon(0);
  Pause();
  Press(Key::Down);
  ASSERT_EQ(Selected(), "HomeButton");
  Relic();
  EXPECT_EQ(Selected(), "RelicCloseButton");
  Press(Key::Down);
  Press(Key::Left);
  EXPECT_EQ(Selected(), "RelicCloseButton");
  Frames(15);
  Press(Key::Return);
  EXPECT_FALSE(hub().Dialog_Relic->IsShown());
  EXPECT_EQ(Selected(), "HomeButton") << "what the pause screen had selected";
}

// A level-up over the open choice puts new offers on the same cards: the selection stays on a
// card of the choice and takes the offer it shows, once the cards wait their quarter second.
TEST_F(KeyboardScreensTest, OffersReplacedKeepTheSelectionOnACard) {
  Start();
  Frames(20);
  Press(Key::Right);
  ASSERT_EQ(Selected(), "LevelUpOffer1");
  game::LevelManager::Instance().LevelUp();
  Frames(1);
  EXPECT_EQ(Selected(), "LevelUpOffer1");
  Press(Key::Return);
  EXPECT_TRUE(hub().Dialog_TreasureChest->IsOpen()) << "the new offer waits";
  engine::SceneObject& chest = scene().CreateObject("Chest");
  hub().DoDialog_TreasureChest(&chest, {game::Weapon::GetWeaponByName("Boomerang")});
  Frames(20);
  EXPECT_EQ(Selected(), "ChestOffer") << "the chest's page replaced the level-up page";
  Press(Key::GamepadA);
  EXPECT_FALSE(hub().Dialog_TreasureChest->IsOpen());
  EXPECT_EQ(game::Weapon::GetWeaponByName("Boomerang")->Level, 1);
}

}  // namespace
