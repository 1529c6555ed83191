#pragma once
// AdmobManager: the rewarded advertisement that grants 1000 "Legacy Points".
//
// Before its first frame it configures the advertising service (one test device), initialises
// it and loads one rewarded advertisement. ShowRewardAd, bound to a button, stops the music,
// asks the advertisement to show, and starts a new load whenever the advertisement then reports
// that it is not loaded: after every showing (a shown advertisement is used up), and after a
// failed load or while one is still under way, so a press after a failure is what tries again.
//
// When the person has watched it to the end, the earned-reward handler logs
// "AdReward Coin : <old balance>", stores the balance plus 1000 (the service's own amount is not
// used; the sum stops at the largest int), shows the new balance through showBalance, logs
// "AdReward Coin : <new balance>" once that is stored (or, while the settings are kept in memory
// only, "AdReward Coin kept in memory only (not saved) : <new balance>"), writes "리워드 광고 성공"
// in LogText and starts the music again. Closing the advertisement early earns nothing and
// leaves the music stopped. The sound switch (MusicManager::isPlaying, "Music Muted") is not
// touched on this road.
//
// Scene data, the deployment's settings: "isTestMode" (true: every advertisement is created for
// "rewardTestID", else for "rewardID"), "testDeviceID", and "LogText" (the status line).
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/RewardedAd.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

namespace game {

class AdmobManager : public Singleton<AdmobManager> {
 public:
  static void Describe(engine::KindBuilder<AdmobManager>& kind);

  static constexpr int kRewardPoints = 1000;
  static constexpr const char* kRewardLogPrefix = "AdReward Coin : ";
  static constexpr const char* kRewardStatus = "리워드 광고 성공";

  bool isTestMode = true;
  engine::Ref<engine::Text> LogText;
  std::string rewardID;
  std::string rewardTestID;
  std::string testDeviceID;

  // Where a reward's new balance is shown: the legacy dialog's balance label and rows, set by the
  // code that wires that dialog in (class-level, none by default; a reward without it only stores).
  static inline std::function<void(int newBalance)> showBalance;

  void OnStart() override;

  void LoadRewardAd();
  void ShowRewardAd();

  // The advertisement now held (the last one created), for tests and tools.
  const engine::ads::RewardedAd* CurrentAd() const { return rewardAd_.get(); }

 private:
  void HandleUserEarnedReward();

  std::shared_ptr<engine::ads::RewardedAd> rewardAd_;
};

}  // namespace game
