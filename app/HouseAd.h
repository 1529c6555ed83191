#pragma once
// The advertisement the local provider shows: one for this game itself.
#include "app/cli/Options.h"
#include "engine/ads/LocalAdClient.h"

namespace app {

engine::ads::HouseAd PawstormHouseAd();
// The local provider as the command line asks for it (--ads).
engine::ads::LocalAdSettings LocalAds(const GameOptions& options);

}  // namespace app
