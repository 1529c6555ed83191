#pragma once
// AdmobManager: the rewarded advertisement that grants 1000 "Legacy Points".
//
// Before its first frame it configures the advertising service (one test device), initialises
// it and loads one rewarded advertisement. ShowRewardAd, bound to a button, shows a loaded
// advertisement (the music stops; it holds the game until it closes, GameHolds.h) and at once
// loads the next one (a shown advertisement is used up). Pressed while a load is under way it waits
// for that load (ButtonLabel reads kLoadingLabel) and shows the advertisement once loaded; pressed
// after a failed load it loads again the same way. A failed load writes kLoadFailedStatus in
// LogText.
//
// When the person has watched it to the end, the earned-reward handler logs
// "AdReward Coin : <old balance>", stores the balance plus 1000 (the service's own amount is not
// used; the sum stops at the largest int), shows the new balance through showBalance, logs
// "AdReward Coin : <new balance>" once that is stored (or, while the settings are kept in memory
// only, "AdReward Coin kept in memory only (not saved) : <new balance>"), writes "리워드 광고 성공"
// in LogText. Whenever the page closes, watched or not, the music starts again if the sound
// switch (MusicManager::isPlaying, "Music Muted") is on; the switch itself is not touched here.
//
// Scene data, the deployment's settings: "isTestMode" (true: every advertisement is created for
// "rewardTestID", else for "rewardID"), "testDeviceID", "LogText" (the status line) and
// "ButtonLabel".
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
  static constexpr const char* kLoadingLabel = "광고 불러오는 중...";
  static constexpr const char* kLoadFailedStatus = "광고를 불러오지 못했습니다";

  bool isTestMode = true;
  engine::Ref<engine::Text> LogText;
  engine::Ref<engine::Text> ButtonLabel;  // the show button's label: says when a load is awaited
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
  void HandleLoadOver(engine::ads::RewardedAd& sender, bool loaded);
  void HandleClosed();
  void SetButtonText(const std::string& text);

  std::shared_ptr<engine::ads::RewardedAd> rewardAd_;
  bool loading_ = false;         // rewardAd_'s load is under way
  bool showWhenLoaded_ = false;  // pressed during that load: show it once loaded
  std::string buttonText_;       // the label's own text, back once the wait is over
};

}  // namespace game
