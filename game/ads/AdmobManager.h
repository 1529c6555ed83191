#pragma once
// AdmobManager: the rewarded advertisement that grants 1000 "Legacy Points".
//
// Contract: before its first frame it sets up the advertising service and loads one
// advertisement. ShowRewardAd (a button) shows a loaded one, or waits for the load under way, or
// loads again after a failure, and shows it once loaded. Showing stops the music and holds the
// game until the page closes (GameHolds.h); the next one loads at once, as a shown advertisement
// is used up. Watched to the end, it adds 1000 to the stored balance (the service's own amount is
// not used; the sum stops at the largest int) and shows it through showBalance. When the page
// closes, watched or not, the music comes back only if the sound switch is on; the switch itself
// is never touched here.
//
// Scene data (the deployment's settings) and log lines: docs/scene-data.md, docs/log.md.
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
