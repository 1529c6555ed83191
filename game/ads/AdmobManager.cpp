#include "game/ads/AdmobManager.h"

#include <fmt/format.h>

#include "engine/ads/AdClient.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/platform/Log.h"
#include "engine/store/Settings.h"
#include "game/audio/MusicManager.h"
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
      .Method("ShowRewardAd", &AdmobManager::ShowRewardAd);
}

void AdmobManager::OnStart() {
  engine::ads::AdClient& ads = engine::ads::Client();
  ads.SetRequestConfiguration({.testDeviceIds = {testDeviceID}});
  ads.Initialize([](const engine::ads::InitializationStatus&) {});
  LoadRewardAd();
}

void AdmobManager::LoadRewardAd() {
  rewardAd_ = engine::ads::Client().CreateRewardedAd(isTestMode ? rewardTestID : rewardID);
  if (!rewardAd_) return;
  rewardAd_->LoadAd(engine::ads::AdRequest{});
  // Held through a Ref: the advertisement may outlive this scene's manager.
  rewardAd_->OnUserEarnedReward([self = engine::Ref<AdmobManager>(this)](
                                    engine::ads::RewardedAd&, const engine::ads::Reward&) {
    if (AdmobManager* manager = self.Get()) manager->HandleUserEarnedReward();
  });
}

void AdmobManager::ShowRewardAd() {
  if (engine::AudioSource* music = MusicSource()) music->Stop();
  if (rewardAd_) rewardAd_->Show();
  if (!rewardAd_ || !rewardAd_->IsLoaded()) LoadRewardAd();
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
  if (engine::AudioSource* music = MusicSource()) music->Play();
}

}  // namespace game
