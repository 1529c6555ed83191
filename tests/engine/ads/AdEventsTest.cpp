// Advertising events raised on another thread reach their handlers on the main thread, at the
// start of the next frame, in the order raised.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/ads/RewardedAd.h"
#include "engine/loop/Engine.h"

namespace {

using engine::ads::Reward;
using engine::ads::RewardedAd;

// An ad whose service answers on a thread of its own, as a real provider's network does.
class ThreadedAd final : public RewardedAd {
 public:
  using RewardedAd::RewardedAd;
  void LoadAd(const engine::ads::AdRequest&) override {
    std::thread([self = shared_from_this(), this] {
      PostLoaded();
      PostEarnedReward({"coins", 5});
    }).join();
  }
  bool IsLoaded() const override { return true; }
  void Show() override {}
};

TEST(AdEventsTest, EventsFromAnotherThreadArriveOnTheMainThreadAtTheNextFrame) {
  engine::Engine engine;
  auto ad = std::make_shared<ThreadedAd>("unit");
  std::vector<std::string> heard;
  std::vector<std::thread::id> threads;
  ad->OnAdLoaded([&](RewardedAd& sender) {
    EXPECT_EQ(&sender, ad.get());
    heard.push_back("loaded");
    threads.push_back(std::this_thread::get_id());
  });
  ad->OnUserEarnedReward([&](RewardedAd& sender, const Reward& reward) {
    EXPECT_EQ(&sender, ad.get());
    EXPECT_EQ(reward.amount, 5);
    heard.push_back("earned");
    threads.push_back(std::this_thread::get_id());
  });

  ad->LoadAd({});  // the thread has raised both and ended
  EXPECT_TRUE(heard.empty());
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "earned"}));
  EXPECT_EQ(threads, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(heard.size(), 2u);  // each once
}

}  // namespace
