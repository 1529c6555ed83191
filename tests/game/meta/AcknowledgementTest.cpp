// The log lines that report a change to the save as stored (the acknowledgements a tool that
// kills the game reads the save from) come only for what reached the file. While the settings
// are kept in memory only, each change is still made for the session, and its line says that it
// was not saved, in words no reader can take for the acknowledgement.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>

#include "engine/ads/AdPage.h"
#include "engine/ads/LocalAdClient.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "game/ads/AdmobManager.h"
#include "game/combat/Health.h"
#include "game/core/DeveloperMode.h"
#include "game/enemies/EnemyTarget.h"
#include "game/meta/PlayerMetaData.h"
#include "tests/engine/ui/UiTestWorld.h"
#include "tests/support/WeaponRecords.h"

namespace {

class AcknowledgementTest : public testing_support::UiTestWorld {
 protected:
  ~AcknowledgementTest() override {
    engine::ads::InstallAdClient(nullptr);
    game::DeveloperMode::SetEnabled(false);
    testing_support::ResetRunBonuses();
  }

  void Click(const std::string& name) {
    engine::SceneObject* object = scene().Find(name);
    ASSERT_NE(object, nullptr) << name << " is not showing";
    object->GetBehaviour<engine::Button>()->Click();
  }
  void StartRun() {
    Click("StartButton");
    Frames(1);
    Click("LevelUpOffer0");
    Frames(30);
  }
  void Key(engine::Key key) {
    engine::Input::SimulateKeyDown(key);
    Frames(1);
    engine::Input::ReleaseAll();
  }
  // An advertisement watched to the end, its close control tapped.
  void WatchAd() {
    Wait(2);  // loaded
    const engine::MethodInfo* show =
        engine::KindRegistry::FindMethod(engine::KindOf<game::AdmobManager>(), "ShowRewardAd");
    ASSERT_NE(show, nullptr);
    show->call(game::AdmobManager::Instance(), nullptr);
    Wait(5.5f);
    engine::SceneObject* close = scene().Find(engine::ads::AdPage::kCloseButtonName);
    ASSERT_NE(close, nullptr);
    engine::Vec2 at;
    ASSERT_TRUE(engine::UiQuery::ClickPoint(*close, at));
    Tap(at);
    Frame();
  }
  static int Matching(const engine::LogCapture& log, const std::string& pattern) {
    const std::regex line(pattern);
    int n = 0;
    for (const std::string& l : log.Lines()) n += std::regex_match(l, line) ? 1 : 0;
    return n;
  }
};

TEST_F(AcknowledgementTest, OnlyAChangeThatReachedTheFileIsAcknowledged) {
  struct Change {
    const char* name;
    int points;                  // the balance stored before the scene loads
    std::function<void()> make;  // once the waiting screen shows
    const char* stored;          // the change's line either way, as a pattern
    const char* inMemory;
  };
  const Change changes[] = {
      {"a run's award", 0,
       [&] {
         StartRun();
         game::EnemyTarget::Instance().Object().GetBehaviour<game::Health>()->Die();
         Frames(1);
       },
       R"(Legacy Points : \d+ TimeOfDeath : \d+ LegacyCoe : 1)",
       R"(Legacy Points kept in memory only \(not saved\) : \d+ TimeOfDeath : \d+ LegacyCoe : 1)"},
      {"a legacy upgrade", 200,
       [&] {
         Click("LegacyButton");
         Frames(1);
         Click("Upgrade 2");
       },
       R"(Legacy upgrade saved : \+5% 공격력 Lv\. 1 Points : 0)",
       R"(Legacy upgrade kept in memory only \(not saved\) : \+5% 공격력 Lv\. 1 Points : 0)"},
      {"a cat", 3000,
       [&] {
         Click("ShopButton");
         Frames(1);
         for (int i = 0; i < 3; ++i) Click("ShopNextButton");
         Frames(60);
         Click("ShopBuyButton");
       },
       "Owned Cat3", R"(Cat3 owned in memory only \(not saved\))"},
      {"a rewarded advertisement", 250, [&] { WatchAd(); }, "AdReward Coin : 1250",
       R"(AdReward Coin kept in memory only \(not saved\) : 1250)"},
      {"F3", 0,
       [&] {
         StartRun();
         Key(engine::Key::F3);
       },
       "F3: 999999 legacy points stored",
       R"(F3: 999999 legacy points kept in memory only \(not saved\))"},
      {"F4", 0,
       [&] {
         StartRun();
         Key(engine::Key::F4);
       },
       "F4: every stored setting deleted",
       R"(F4: every setting deleted in memory only \(not saved\))"},
  };
  for (const Change& change : changes) {
    for (const bool saving : {true, false}) {
      SCOPED_TRACE(std::string(change.name) + (saving ? ", saved" : ", the disk filled"));
      engine::ads::InstallAdClient(engine::ads::MakeLocalAdClient());
      game::DeveloperMode::SetEnabled(true);
      auto store = std::make_unique<testing_support::SavingStore>();
      testing_support::SavingStore& save = *store;
      engine::InstallSettings(std::move(store));
      engine::Settings().SetInt(game::kLegacyPointsKey, change.points);
      Load("MainScene");
      Frames(1);
      if (!saving) save.StopSaving();
      engine::LogCapture log;
      change.make();
      EXPECT_EQ(Matching(log, change.stored), saving ? 1 : 0);
      EXPECT_EQ(Matching(log, change.inMemory), saving ? 0 : 1);
    }
  }
}

}  // namespace
