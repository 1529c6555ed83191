/*
 * Fills in the house advertisement's Korean texts, picture name and countdown, and wraps that page
 * in the local provider's settings, marked offline only when the options ask for AdsMode::Offline.
 */
#include "app/HouseAd.h"

namespace app {

engine::ads::HouseAd PawstormHouseAd() {
  engine::ads::HouseAd ad;
  ad.badge = "광고";
  ad.headline = "발톱 폭풍";
  ad.body = "몰려오는 적의 물결 속에서 고양이와 함께 끝까지 살아남으세요!\n지금 바로 플레이!";
  ad.picture = "cat_0";
  ad.countdown = "보상까지 {}초";
  ad.earned = "보상 획득!";
  ad.skip = "건너뛰기";
  ad.close = "닫기";
  return ad;
}

engine::ads::LocalAdSettings LocalAds(const GameOptions& options) {
  engine::ads::LocalAdSettings settings;
  settings.offline = options.ads == AdsMode::Offline;
  settings.page = PawstormHouseAd();
  return settings;
}

}  // namespace app
