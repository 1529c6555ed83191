// The shop's carousel on the real scene, driven by the pointer a person uses: the nearest item
// (halves to even), the glide in unscaled time while the game is paused, what letting go tells
// the shop, and the glide's two faults.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/store/Settings.h"
#include "engine/ui/ScrollView.h"
#include "game/core/DialogManager.h"
#include "game/core/TimeManager.h"
#include "game/meta/DatabaseManager.h"
#include "game/meta/Dialog_Shop.h"
#include "game/meta/DragSnapper.h"
#include "game/meta/ShopManager.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using engine::Vec2;
using game::DragSnapper;

TEST(DragSnapperItems, TheNearestItemTakesHalvesToTheEvenOneAndStaysInRange) {
  struct Row {
    float normalized;
    int item;
  };
  const Row rows[] = {
      {static_cast<float>(2.5 / 7), 2},  // exactly 2.5 steps in
      {static_cast<float>(1.5 / 7), 2},  // exactly 1.5 steps in
      {0.5f, 3},                         // just under 3.5 steps with the 32-bit step
      {0.64f, 4},                        // 4.48 steps
      {0, 0},
      {1, 7},
      {-0.2f, 0},  // stretched past the start
      {1.3f, 7},   // and past the end
  };
  for (const Row& row : rows)
    EXPECT_EQ(DragSnapper::NearestItem(row.normalized, 8), row.item) << row.normalized;
}

class DragSnapperTest : public testing_support::UiTestWorld {
 protected:
  // A fresh main scene with the shop open and its buttons taking presses.
  void OpenShop(bool ownsCat1 = false) {
    engine::InstallSettings(std::make_unique<testing_support::SavingStore>());
    if (ownsCat1) engine::Settings().SetInt(game::DatabaseManager::KeyOf(1), 1);
    Load("MainScene");
    Frame();
    ButtonOf("ShopButton").Click();
    Wait(0.3f);
  }
  game::ShopManager& shop() { return game::ShopManager::Instance(); }
  DragSnapper& carousel() { return *game::DialogManager::Instance().Dialog_Shop->dragSnapper; }
  float Position() { return carousel().scrollRect->HorizontalNormalizedPosition(); }
  bool Showing(const std::string& name) { return scene().Find(name) != nullptr; }
};

TEST_F(DragSnapperTest, AStepOfOneCatGlidesForASeventhOfASecondWhileTheGameIsPaused) {
  OpenShop();
  carousel().speed = 1;
  carousel().curve = engine::AnimationCurve::Linear();
  ASSERT_TRUE(game::TimeManager::IsPaused());
  ASSERT_EQ(engine::Time::TimeScale(), 0);
  const double gameTime = engine::Time::GameTime();
  const float item1 = 1.0f / 7;

  Tap(CentreOf("ShopNextButton"));  // the glide starts in the frame of the release
  Frame();
  EXPECT_GT(Position(), 0) << "under way";
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_LT(Position(), item1 - 1e-3f) << "7 frames: short of 1/7 s";
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_NEAR(Position(), item1, 1e-6f) << "10 frames: past 1/7 s, on the next cat";
  EXPECT_EQ(carousel().target, 1);
  EXPECT_EQ(engine::Time::GameTime(), gameTime) << "the game's clock stood still throughout";
}

TEST_F(DragSnapperTest, LettingGoOnACatPointsAtItAndChoosesItOnlyWhenOwned) {
  for (bool owned : {false, true}) {
    SCOPED_TRACE(owned ? "owned" : "not owned");
    OpenShop(owned);
    engine::LogCapture log;
    // 480 pixels to the left: 960 canvas units, just short of the next cat.
    Press({500, 250});
    for (int i = 1; i <= 8; ++i) MoveTo({500 - 60.0f * i, 250});
    Release();
    Wait(0.5f);
    EXPECT_TRUE(log.Contains("BtnNubmer : 1"));
    EXPECT_EQ(shop().btnNumber, 1);
    EXPECT_EQ(shop().catIndex, owned ? 1 : 0);
    EXPECT_NEAR(Position(), 1.0f / 7, 1e-6f);
    EXPECT_EQ(Showing("ShopChooseButton"), owned);
    EXPECT_EQ(Showing("ShopBuyButton"), !owned);
    EXPECT_FLOAT_EQ(carousel().circleContents[1]->LocalScale().x, 0.96f);
    EXPECT_FLOAT_EQ(carousel().circleContents[0]->LocalScale().x, 0.6f);
  }
}

TEST_F(DragSnapperTest, AGlideWithoutAViewOrItemsEndsWithItsErrorAndMovesNothing) {
  OpenShop();
  DragSnapper& loose = scene().CreateObject("Loose").AddBehaviour<DragSnapper>();
  engine::LogCapture log;
  loose.NextSnap();
  loose.scrollRect = carousel().scrollRect;
  loose.NextSnap();
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Scroll Rect can not be null",
                                                   "Item count can not be zero"}));
  Wait(0.5f);
  EXPECT_EQ(loose.target, 0);
  EXPECT_EQ(shop().btnNumber, 0);
  EXPECT_FLOAT_EQ(Position(), 0);
}

}  // namespace
