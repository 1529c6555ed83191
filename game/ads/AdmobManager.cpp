#include "game/ads/AdmobManager.h"

#include <fmt/format.h>

#include <utility>

#include "engine/ads/AdClient.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/store/Settings.h"
#include "game/audio/MusicManager.h"
#include "game/core/GameHolds.h"
#include "game/meta/PlayerMetaData.h"
#include "game/meta/StoredChange.h"

namespace game {
namespace {

// The music's own source: stopping and starting it here leaves the sound switch as it is.
engine::AudioSource* MusicSource() { return MusicManager::Instance().Source(); }

}  // namespace

void AdmobManager::Describe(engine::KindBuilder<AdmobManager>& kind) {
  kind.Field("isTestMode", &AdmobManager::isTestMode)
      .Field("LogText", &AdmobManager::LogText)
      .Field("rewardID", &AdmobManager::rewardID)
      .Field("rewardTestID", &AdmobManager::rewardTestID)
      .Field("testDeviceID", &AdmobManager::testDeviceID)
      .Field("ButtonLabel", &AdmobManager::ButtonLabel)
      .Method("ShowRewardAd", &AdmobManager::ShowRewardAd);
}

void AdmobManager::OnStart() {
  engine::ads::AdClient& ads = engine::ads::Client();
  ads.SetRequestConfiguration({.testDeviceIds = {testDeviceID}});
  ads.Initialize([](const engine::ads::InitializationStatus&) {});
  if (const engine::Text* label = ButtonLabel.Get()) buttonText_ = label->text;
  LoadRewardAd();
}

void AdmobManager::LoadRewardAd() {
  rewardAd_ = engine::ads::Client().CreateRewardedAd(isTestMode ? rewardTestID : rewardID);
  loading_ = rewardAd_ != nullptr;
  if (!rewardAd_) return;
  rewardAd_->LoadAd(engine::ads::AdRequest{});
  // Held through a Ref: the advertisement may outlive this scene's manager.
  const engine::Ref<AdmobManager> self(this);
  rewardAd_->OnAdLoaded([self](engine::ads::RewardedAd& sender) {
    if (AdmobManager* manager = self.Get()) manager->HandleLoadOver(sender, true);
  });
  rewardAd_->OnAdFailedToLoad([self](engine::ads::RewardedAd& sender, const engine::ads::AdError&) {
    if (AdmobManager* manager = self.Get()) manager->HandleLoadOver(sender, false);
  });
  rewardAd_->OnUserEarnedReward([self](engine::ads::RewardedAd&, const engine::ads::Reward&) {
    if (AdmobManager* manager = self.Get()) manager->HandleUserEarnedReward();
  });
  rewardAd_->OnAdClosed([self](engine::ads::RewardedAd&) {
    if (AdmobManager* manager = self.Get()) manager->HandleClosed();
  });
}

void AdmobManager::ShowRewardAd() {
  if (rewardAd_ && rewardAd_->IsLoaded()) {
    if (engine::AudioSource* music = MusicSource()) music->Stop();
    rewardAd_->Show();
    if (rewardAd_->IsLoaded()) return;  // not shown (another is on screen)
    GameHolds::Hold(Holder::Advertisement);
    LoadRewardAd();  // a shown advertisement is used up
    return;
  }
  // Not loaded yet: a press waits for the load under way (a new press must not start it over),
  // or, after a failure, starts one; the advertisement shows as soon as it is loaded.
  if (!loading_) LoadRewardAd();
  if (!loading_) return;
  showWhenLoaded_ = true;
  SetButtonText(kLoadingLabel);
}

void AdmobManager::HandleLoadOver(engine::ads::RewardedAd& sender, bool loaded) {
  if (&sender != rewardAd_.get()) return;  // an advertisement already replaced
  loading_ = false;
  const bool wanted = std::exchange(showWhenLoaded_, false);
  SetButtonText(buttonText_);
  if (!loaded) {
    if (engine::Text* status = LogText.Get()) status->text = kLoadFailedStatus;
  } else if (wanted) {
    ShowRewardAd();
  }
}

void AdmobManager::HandleClosed() {
  GameHolds::Release(Holder::Advertisement);
  // Watched or closed early, the music comes back, unless the sound switch is off.
  if (!MusicManager::Instance().isPlaying) return;
  if (engine::AudioSource* music = MusicSource()) music->Play();
}

void AdmobManager::SetButtonText(const std::string& text) {
  if (engine::Text* label = ButtonLabel.Get()) label->text = text;
}

void AdmobManager::HandleUserEarnedReward() {
  const int balance = engine::Settings().GetInt(kLegacyPointsKey, 0);
  engine::log::Info("{}{}", kRewardLogPrefix, balance);
  const int newBalance = engine::SaturatingAdd(balance, kRewardPoints);
  engine::Settings().SetInt(kLegacyPointsKey, newBalance);
  if (showBalance) showBalance(newBalance);
  LogStoredChange(fmt::format("{}{}", kRewardLogPrefix, newBalance),
                  fmt::format("AdReward Coin kept in memory only (not saved) : {}", newBalance));
  if (engine::Text* status = LogText.Get()) status->text = kRewardStatus;
}

}  // namespace game
