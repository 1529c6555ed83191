// The local advertising provider over the interface kit's display (the joystick, a button on it):
// loads take frame time, a shown ad covers and freezes what is under it, and the reward comes
// only for an ad watched to the end, pressed through the same pointer a person uses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdClient.h"
#include "engine/ads/AdPage.h"
#include "engine/ads/LocalAdClient.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiInput.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using engine::Vec2;
using engine::ads::RewardedAd;

constexpr float kLoadSeconds = 1.5f;
constexpr float kWatchSeconds = 3;
constexpr Vec2 kStickButton{270, 770};  // a button on the joystick's centre
constexpr Vec2 kStick{330, 770};        // the joystick beside it

class LocalAdClientTest : public testing_support::UiTestWorld {
 protected:
  LocalAdClientTest() : UiTestWorld(PAWSTORM_FIXTURES_DIR "/assets") {}
  ~LocalAdClientTest() override {
    engine::ads::InstallAdClient(nullptr);
    engine::Time::SetTimeScale(1);
  }

  void Start(bool offline = false) {
    engine::ads::LocalAdSettings settings;
    settings.offline = offline;
    settings.loadSeconds = kLoadSeconds;
    settings.watchSeconds = kWatchSeconds;
    engine::ads::InstallAdClient(engine::ads::MakeLocalAdClient(settings));
    Load("InterfaceKit");
    Wait(0.5f);  // the display takes presses
  }
  // A new ad that notes its events in `events_` as they arrive.
  std::shared_ptr<RewardedAd> NewAd() {
    auto ad = engine::ads::Client().CreateRewardedAd("unit-1");
    ad->OnAdLoaded([this](RewardedAd&) { events_.push_back("loaded"); });
    ad->OnAdFailedToLoad([this](RewardedAd&, const engine::ads::AdError& e) {
      events_.push_back("failed: " + e.message);
    });
    ad->OnUserEarnedReward(
        [this](RewardedAd&, const engine::ads::Reward&) { events_.push_back("earned"); });
    ad->OnAdClosed([this](RewardedAd&) { events_.push_back("closed"); });
    return ad;
  }
  std::shared_ptr<RewardedAd> LoadedAd() {
    auto ad = NewAd();
    ad->LoadAd({});
    Wait(kLoadSeconds);
    EXPECT_TRUE(ad->IsLoaded());
    events_.clear();
    return ad;
  }
  bool PageShown() { return scene().Find(engine::ads::AdPage::kObjectName) != nullptr; }
  // A click on the close control where a person would press it; false when it takes none.
  bool PressClose() {
    engine::SceneObject* close = scene().Find(engine::ads::AdPage::kCloseButtonName);
    Vec2 at;
    if (!close || !engine::UiQuery::ClickPoint(*close, at)) return false;
    Tap(at);
    return true;
  }

  std::vector<std::string> events_;
};

TEST_F(LocalAdClientTest, ALoadTakesItsTimeAndTheEventComesAtAFrame) {
  Start();
  auto ad = NewAd();
  ad->LoadAd({});
  EXPECT_TRUE(events_.empty());  // never inside the call
  Wait(kLoadSeconds - 0.2f);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_TRUE(events_.empty());
  Wait(0.3f);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(events_, std::vector<std::string>{"loaded"});
}

TEST_F(LocalAdClientTest, TheRewardComesOnlyForAnAdWatchedToTheEnd) {
  struct Case {
    const char* how;
    float watched;  // seconds the page is up before the close control is pressed
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"closed early", 1, {"closed"}},
      {"closed a moment before the end", kWatchSeconds - 0.3f, {"closed"}},
      {"watched to the end", kWatchSeconds + 0.1f, {"earned", "closed"}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    int& presses = Clicks("StickButton");
    presses = 0;
    auto ad = LoadedAd();
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
    EXPECT_EQ(engine::Time::TimeScale(), 0) << "the game stands still behind the page";
    Wait(0.5f);
    ASSERT_TRUE(PageShown());

    // Everything under the page is covered: a button, the joystick.
    Tap(kStickButton);
    Press(kStick);
    MoveTo({kStick.x + 60, kStick.y});
    EXPECT_EQ(Get("Joystick").GetBehaviour<engine::Joystick>()->Horizontal(), 0);
    Release();
    EXPECT_EQ(presses, 0);

    Wait(c.watched - 0.5f - 4 * testing_support::kFrame);
    ASSERT_TRUE(PressClose());
    Frame();
    EXPECT_EQ(events_, c.events);
    EXPECT_FALSE(PageShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    Wait(0.5f);
    Tap(kStickButton);
    EXPECT_EQ(presses, 1) << "the display takes presses again";
  }
}

TEST_F(LocalAdClientTest, OfflineEveryLoadFailsAndNothingShows) {
  Start(/*offline=*/true);
  engine::LogCapture log;
  auto ad = NewAd();
  for (int attempt = 0; attempt < 2; ++attempt) {
    ad->LoadAd({});
    Wait(kLoadSeconds + 0.1f);
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();
    Frame();
    EXPECT_FALSE(PageShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
  }
  EXPECT_EQ(events_, (std::vector<std::string>{"failed: offline", "failed: offline"}));
  EXPECT_TRUE(log.Contains("rewarded ad \"unit-1\" failed to load: offline"));
  EXPECT_TRUE(log.Contains("rewarded ad \"unit-1\" is not loaded; nothing to show"));
}

TEST_F(LocalAdClientTest, AShowingAdOutlivesItsOwnerAndAPageTakenDownByASceneLoadEarnsNothing) {
  Start();
  {
    auto ad = LoadedAd();
    ad->Show();
  }  // let go while it shows: its events still come
  Wait(kWatchSeconds + 0.5f);
  ASSERT_TRUE(PressClose());
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"earned", "closed"}));

  events_.clear();
  auto ad = LoadedAd();
  ad->Show();
  Wait(kWatchSeconds + 0.5f);
  Load("InterfaceKit");
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  Frame();
  EXPECT_EQ(events_, std::vector<std::string>{"closed"});
  EXPECT_FALSE(PageShown());
}

}  // namespace
