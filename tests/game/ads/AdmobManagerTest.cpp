// The rewarded advertisement in the main scene: the service set up from the scene's settings,
// a press of the show control, and the 1000 points of an advertisement watched to the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdClient.h"
#include "engine/ads/AdPage.h"
#include "engine/ads/LocalAdClient.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "game/ads/AdmobManager.h"
#include "game/audio/MusicManager.h"
#include "game/core/DialogManager.h"
#include "game/core/GameHolds.h"
#include "game/meta/Dialog_Legacy.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using engine::ads::RewardedAd;
using game::AdmobManager;

// A service that records what the game asks of it; its ads load only when a test says so.
struct ServiceRecord {
  // Replaced by each configuration call, not added to, so it holds the ids of the latest call.
  std::vector<std::string> testDevices;
  int initialised = 0;
  std::vector<std::string> units;  // one per advertisement created
  int loads = 0, shows = 0;
  bool adsStayLoaded = false;  // every ad reports loaded, also after a showing
};

// An ad that never loads by itself and reports nothing back. It counts into the shared record
// instead of itself, so the totals span all the ads of one service, including those the game has
// already replaced.
class RecordedAd final : public RewardedAd {
 public:
  RecordedAd(std::string unit, std::shared_ptr<ServiceRecord> record)
      : RewardedAd(std::move(unit)), record_(std::move(record)) {}
  void LoadAd(const engine::ads::AdRequest&) override { ++record_->loads; }
  // Read from the record at the time of the call, so one switch governs the ads already created as
  // well as later ones.
  bool IsLoaded() const override { return record_->adsStayLoaded; }
  void Show() override { ++record_->shows; }

 private:
  std::shared_ptr<ServiceRecord> record_;
};

// Stands in for the whole ad service. The record is shared because the installed client is handed
// over by unique_ptr, while the test and each ad still need to reach the counts.
class RecordingClient final : public engine::ads::AdClient {
 public:
  explicit RecordingClient(std::shared_ptr<ServiceRecord> record) : record_(std::move(record)) {}
  void SetRequestConfiguration(const engine::ads::RequestConfiguration& c) override {
    record_->testDevices = c.testDeviceIds;
  }
  // The completion callback is dropped without a call. The tests still expect a load after the
  // first frame, so the game's first load must not depend on that callback.
  void Initialize(std::function<void(const engine::ads::InitializationStatus&)>) override {
    ++record_->initialised;
  }
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unit) override {
    record_->units.push_back(unit);
    return std::make_shared<RecordedAd>(unit, record_);
  }

 private:
  std::shared_ptr<ServiceRecord> record_;
};

class AdmobManagerTest : public testing_support::UiTestWorld {
 protected:
  // The installed client and showBalance are global state that would carry over into the next
  // test. The handler set below also captures a local vector by reference, so it must not stay in
  // place once its test is over.
  ~AdmobManagerTest() override {
    engine::ads::InstallAdClient(nullptr);
    AdmobManager::showBalance = nullptr;
  }

  AdmobManager& Ads() { return AdmobManager::Instance(); }
  engine::AudioSource& Music() {
    return *game::MusicManager::Instance().GetBehaviour<engine::AudioSource>();
  }
  // The show control's press, through the method a button binds by name.
  void PressShow() {
    const engine::MethodInfo* show =
        engine::KindRegistry::FindMethod(engine::KindOf<AdmobManager>(), "ShowRewardAd");
    ASSERT_NE(show, nullptr);
    show->call(Ads(), nullptr);
  }
  std::shared_ptr<ServiceRecord> InstallRecordingService() {
    auto record = std::make_shared<ServiceRecord>();
    engine::ads::InstallAdClient(std::make_unique<RecordingClient>(record));
    return record;
  }
  // A tap on the middle of the object named `name`, which must be showing.
  void TapOn(const std::string& name) {
    engine::SceneObject* object = scene().Find(name);
    ASSERT_NE(object, nullptr) << name << " is not showing";
    engine::Vec2 at;
    ASSERT_TRUE(engine::UiQuery::ClickPoint(*object, at)) << name << " cannot be pressed";
    Tap(at);
  }
  static std::vector<std::string> RewardLines(const engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const std::string& line : log.Lines())
      if (line.starts_with("AdReward Coin : ")) lines.push_back(line);
    return lines;
  }
};

TEST_F(AdmobManagerTest, TheServiceIsSetUpOnceAndEveryAdIsForTheUnitOfItsMode) {
  for (const bool testMode : {true, false}) {
    SCOPED_TRACE(testMode ? "test mode" : "production");
    auto record = InstallRecordingService();
    Load("MainScene");
    Ads().isTestMode = testMode;  // before its first frame, as the scene data would have it
    Frames(1);
    const std::string unit = testMode ? Ads().rewardTestID : Ads().rewardID;
    EXPECT_FALSE(unit.empty()) << "the scene data holds the deployment's unit ids";
    EXPECT_NE(Ads().rewardTestID, Ads().rewardID);
    EXPECT_EQ(record->testDevices, std::vector<std::string>{Ads().testDeviceID});
    EXPECT_FALSE(Ads().testDeviceID.empty());
    EXPECT_EQ(record->initialised, 1);
    for (int press = 0; press < 2; ++press) PressShow();  // still loading: presses wait for it
    EXPECT_EQ(record->units, std::vector<std::string>(1, unit));
  }
}

TEST_F(AdmobManagerTest, APressShowsALoadedAdAndStopsTheMusicButWaitsForALoadUnderWay) {
  struct Case {
    const char* service;
    bool adsStayLoaded;
    int showsAfterPress, loadsAfterPress;
    bool musicAfterPress;
  };
  const Case cases[] = {{"the ad is still loading", false, 0, 1, true},
                        {"the ad stays loaded", true, 1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.service);
    auto record = InstallRecordingService();
    record->adsStayLoaded = c.adsStayLoaded;
    Load("MainScene");
    Frames(1);
    ASSERT_TRUE(Music().IsPlaying());
    EXPECT_EQ(record->loads, 1);
    PressShow();
    EXPECT_EQ(Music().IsPlaying(), c.musicAfterPress);
    EXPECT_EQ(record->shows, c.showsAfterPress);
    EXPECT_EQ(record->loads, c.loadsAfterPress);
    EXPECT_TRUE(game::MusicManager::Instance().isPlaying) << "the sound switch is left alone";
  }
}

TEST_F(AdmobManagerTest, AnAdWatchedToTheEndAddsExactly1000AndClosedEarlyNothing) {
  struct Case {
    const char* how;
    bool muted;          // the sound switch was off
    float watchSeconds;  // before the close control is pressed
    int balanceAfter;
    std::vector<std::string> lines;
    const char* status;
    bool musicAfter;
  };
  const Case cases[] = {
      {"watched to the end",
       false,
       5.5f,
       1250,
       {"AdReward Coin : 250", "AdReward Coin : 1250"},
       "리워드 광고 성공",
       true},
      {"watched to the end, sound off",
       true,
       5.5f,
       1250,
       {"AdReward Coin : 250", "AdReward Coin : 1250"},
       "리워드 광고 성공",
       false},
      {"closed early", false, 2, 250, {}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    engine::ads::InstallAdClient(engine::ads::MakeLocalAdClient());
    engine::Settings().DeleteAll();
    engine::Settings().SetInt("Legacy Points", 250);
    engine::Settings().SetInt("Music Muted", c.muted ? 1 : 0);
    std::vector<int> shown;
    AdmobManager::showBalance = [&shown](int balance) { shown.push_back(balance); };
    Load("MainScene");
    Wait(2);  // loaded
    ASSERT_TRUE(Ads().CurrentAd() && Ads().CurrentAd()->IsLoaded());
    engine::Text& status = *Ads().LogText;
    EXPECT_EQ(&status, Get("AdLogText").GetBehaviour<engine::Text>());

    engine::LogCapture log;
    PressShow();
    EXPECT_FALSE(Music().IsPlaying());
    Wait(c.watchSeconds);
    engine::SceneObject* close = scene().Find(engine::ads::AdPage::kCloseButtonName);
    ASSERT_NE(close, nullptr) << "the advertisement page shows";
    engine::Vec2 at;
    ASSERT_TRUE(engine::UiQuery::ClickPoint(*close, at));
    Tap(at);  // the reward's work is done at the start of the next frame
    Frame();

    EXPECT_EQ(engine::Settings().GetInt("Legacy Points"), c.balanceAfter);
    EXPECT_EQ(RewardLines(log), c.lines);
    EXPECT_EQ(shown, c.lines.empty() ? std::vector<int>{} : std::vector<int>{c.balanceAfter});
    EXPECT_EQ(status.text, c.status);
    EXPECT_EQ(Music().IsPlaying(), c.musicAfter);
    EXPECT_EQ(engine::Settings().GetInt("Music Muted"), c.muted ? 1 : 0);
    EXPECT_EQ(game::MusicManager::Instance().isPlaying, !c.muted);
  }
}

// The legacy screen's own advertisement button, as a person uses it: the points of an
// advertisement watched there can be spent at once, on the rows they pay and no others.
TEST_F(AdmobManagerTest, TheLegacyRowsFollowTheBalanceAnAdvertisementPays) {
  engine::ads::InstallAdClient(engine::ads::MakeLocalAdClient());
  engine::Settings().SetInt("Legacy Points", 150);
  engine::Settings().SetInt("+10% 체력", 3);   // the next level costs 1400
  engine::Settings().SetInt("+5% 공격력", 2);  // 1000
  Load("MainScene");
  Wait(2);  // loaded
  TapOn("LegacyButton");
  Wait(0.5f);  // a new screen takes presses after a moment
  game::Dialog_Legacy& dialog = *game::DialogManager::Instance().Dialog_Legacy;
  ASSERT_TRUE(dialog.IsShown());
  auto pressable = [this](int row) {
    engine::SceneObject* o = scene().Find("Upgrade " + std::to_string(row));
    return o && o->GetBehaviour<engine::Button>()->interactable;
  };
  struct Row {
    int n;
    bool before, after;  // pressable with 150 and with 1150 points
  };
  const Row rows[] = {{1, false, false}, {2, false, true}, {3, false, true}, {32, false, true}};
  for (const Row& r : rows) EXPECT_EQ(pressable(r.n), r.before) << "Upgrade " << r.n;

  TapOn("AdButton");
  Wait(5.5f);
  TapOn(engine::ads::AdPage::kCloseButtonName);
  Frame();  // the reward
  ASSERT_EQ(engine::Settings().GetInt("Legacy Points"), 1150);
  EXPECT_EQ(dialog.LegacyPoints->text, "1150");
  for (const Row& r : rows) EXPECT_EQ(pressable(r.n), r.after) << "Upgrade " << r.n;

  engine::LogCapture log;
  TapOn("Upgrade 2");
  EXPECT_TRUE(log.Contains("Legacy upgrade saved : +5% 공격력 Lv. 3 Points : 150"));
  EXPECT_EQ(engine::Settings().GetInt("+5% 공격력"), 3);
  EXPECT_EQ(dialog.LegacyPoints->text, "150");
  for (int row : {2, 3, 32}) EXPECT_FALSE(pressable(row)) << "Upgrade " << row;
}

// The advertisement is one of the screens that hold the game, under its own name, over the legacy
// screen it is shown from; its close gives back that hold alone.
TEST_F(AdmobManagerTest, AnAdvertisementOnScreenHoldsTheGameUnderItsOwnName) {
  engine::ads::InstallAdClient(engine::ads::MakeLocalAdClient());
  Load("MainScene");
  Wait(2);  // loaded
  TapOn("LegacyButton");
  Wait(0.5f);
  using game::GameHolds, game::Holder;
  EXPECT_FALSE(GameHolds::Holds(Holder::Advertisement));
  TapOn("AdButton");
  Wait(0.5f);  // the page is drawn and takes presses after a moment
  ASSERT_NE(scene().Find(engine::ads::AdPage::kObjectName), nullptr);
  EXPECT_TRUE(GameHolds::Holds(Holder::Advertisement));
  EXPECT_TRUE(GameHolds::Holds(Holder::Legacy));
  TapOn(engine::ads::AdPage::kCloseButtonName);  // closed early
  Frame();
  EXPECT_FALSE(GameHolds::Holds(Holder::Advertisement));
  EXPECT_TRUE(GameHolds::Holds(Holder::Legacy)) << "the legacy screen still holds the game";
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(AdmobManagerTest, OfflineLoadsFailAndEachPressTriesAgain) {
  engine::ads::LocalAdSettings offline;
  offline.offline = true;
  engine::ads::InstallAdClient(engine::ads::MakeLocalAdClient(offline));
  engine::LogCapture log;
  Load("MainScene");
  Wait(2);
  EXPECT_TRUE(log.Contains("failed to load: offline"));
  for (int press = 0; press < 2; ++press) {
    const RewardedAd* failed = Ads().CurrentAd();
    ASSERT_NE(failed, nullptr);
    EXPECT_FALSE(failed->IsLoaded());
    PressShow();
    EXPECT_TRUE(Music().IsPlaying()) << "nothing shows, so the music plays on";
    EXPECT_NE(Ads().CurrentAd(), failed) << "a new load";
    Wait(2);
    EXPECT_EQ(scene().Find(engine::ads::AdPage::kObjectName), nullptr);
    EXPECT_EQ(Ads().LogText->text, AdmobManager::kLoadFailedStatus);
  }
  EXPECT_EQ(engine::Settings().GetInt("Legacy Points"), 0);
}

// Presses before the 1.5 s load is over: they wait for it (the button says so) instead of
// starting it again, the advertisement shows once loaded, a failed load says so, and whenever
// the page closes the music comes back, unless the sound is switched off.
TEST_F(AdmobManagerTest, APressDuringTheLoadWaitsForItAndThePageClosingBringsTheMusicBack) {
  struct Case {
    const char* how;
    bool offline, muted;
    bool musicAfterClose;
  };
  const Case cases[] = {{"sound on", false, false, true},
                        {"sound off", false, true, false},
                        {"offline", true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    engine::ads::LocalAdSettings settings;
    settings.offline = c.offline;
    engine::ads::InstallAdClient(engine::ads::MakeLocalAdClient(settings));
    engine::Settings().DeleteAll();
    engine::Settings().SetInt("Music Muted", c.muted ? 1 : 0);
    Load("MainScene");
    engine::Text& label = *Get("AdButton").FindChild("Label")->GetBehaviour<engine::Text>();
    EXPECT_EQ(Ads().ButtonLabel.Get(), &label);
    const std::string idle = label.text;
    Wait(1.0f);
    PressShow();
    EXPECT_EQ(label.text, AdmobManager::kLoadingLabel);
    Wait(0.3f);
    PressShow();  // a second press neither restarts the load nor shows twice
    Wait(0.4f);   // 1.7 s: the load began at the start, so it is over
    EXPECT_EQ(label.text, idle);
    engine::SceneObject* close = scene().Find(engine::ads::AdPage::kCloseButtonName);
    if (c.offline) {
      EXPECT_EQ(close, nullptr);
      EXPECT_EQ(Ads().LogText->text, AdmobManager::kLoadFailedStatus);
      EXPECT_TRUE(Music().IsPlaying());
      continue;
    }
    ASSERT_NE(close, nullptr) << "the advertisement shows once loaded";
    EXPECT_FALSE(Music().IsPlaying());
    Wait(1);
    TapOn(engine::ads::AdPage::kCloseButtonName);  // closed early
    Frame();
    EXPECT_EQ(scene().Find(engine::ads::AdPage::kObjectName), nullptr);
    EXPECT_EQ(Music().IsPlaying(), c.musicAfterClose);
    EXPECT_EQ(game::MusicManager::Instance().isPlaying, !c.muted);
  }
}

}  // namespace
