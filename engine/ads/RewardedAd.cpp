#include "engine/ads/RewardedAd.h"

#include "engine/ads/MainThreadQueue.h"

namespace engine::ads {

// Each posted event holds its ad strongly: an ad let go by its owner while one of its events is
// on the way (a showing ad whose owner already made the next one) still hears it.

void RewardedAd::PostLoaded() {
  if (auto self = weak_from_this().lock())
    AdEvents().Post([self] { self->Deliver(self->loaded_); });
}

void RewardedAd::PostFailedToLoad(AdError error) {
  if (auto self = weak_from_this().lock())
    AdEvents().Post([self, error = std::move(error)] { self->Deliver(self->failed_, error); });
}

void RewardedAd::PostEarnedReward(Reward reward) {
  if (auto self = weak_from_this().lock())
    AdEvents().Post([self, reward = std::move(reward)] { self->Deliver(self->earned_, reward); });
}

void RewardedAd::PostClosed() {
  if (auto self = weak_from_this().lock())
    AdEvents().Post([self] { self->Deliver(self->closed_); });
}

}  // namespace engine::ads
