#pragma once
// The local provider: an AdClient of our own that stands in for a real advertising service on
// the desktop, headless and in tests. Everything it does counts unscaled frame time at the
// start of each frame (AdClient::BeginFrame), so a headless run or a test drives it with frames.
//
//   load      takes loadSeconds; then the ad is loaded, or, offline, fails ("offline")
//   show      a loaded ad opens the full-screen advertisement page (AdPage.h) over the game:
//             the time scale is 0 while it shows (the game stands still behind it; it is
//             restored as the page closes) and the close control is the selected element. A
//             showing asked of an ad that is not loaded, or while another one shows, is refused
//             and does nothing. A shown ad is used up: IsLoaded() is false from the showing on
//   close     the close control: the page goes at the start of the next frame, where, if it was
//             up for its whole watchSeconds, the earned-reward event comes, then the closed
//             event. Closed early, or taken down with its scene by a scene load, it earns nothing
//   init      Initialize's callback comes at the start of the next frame (ready)
// Log lines (each written once per distinct text, its repeats summed up when the run ends):
//   rewarded ad "<unit id>" failed to load: offline                        (warning)
//   rewarded ad "<unit id>" is not loaded; nothing to show                 (warning)
//   rewarded ad "<unit id>" not shown: another advertisement is showing    (warning)
#include <memory>

#include "engine/ads/AdClient.h"
#include "engine/ads/HouseAd.h"

namespace engine::ads {

struct LocalAdSettings {
  bool offline = false;      // every load fails, so the failure path can be seen
  float loadSeconds = 1.5f;  // unscaled seconds a load takes
  float watchSeconds = 5;    // unscaled seconds the page must stay up to earn the reward
  Reward reward{"reward", 1};
  HouseAd page;
};

std::unique_ptr<AdClient> MakeLocalAdClient(LocalAdSettings settings = {});

}  // namespace engine::ads
