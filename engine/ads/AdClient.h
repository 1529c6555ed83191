#pragma once
// AdClient: the advertising service as the game sees it, a platform interface. A real
// provider's client takes the place of ours by implementing it and being installed at start-up;
// the game does not change.
//
// The calls, in the order a game makes them:
//   1. SetRequestConfiguration   the devices to be served test advertisements
//   2. Initialize                with a completion callback (called on the main thread at the
//                                start of a frame, like every event)
//   3. CreateRewardedAd          one advertisement object for a unit id (RewardedAd.h), whose
//                                LoadAd, OnUserEarnedReward, Show and IsLoaded follow
//
// The engine gives the installed client the main thread's frame: BeginFrame at the start of
// every frame (a client that counts time counts unscaled time here) and SceneUnloaded after a
// scene is torn down; right after BeginFrame the events waiting in AdEvents() are delivered.
// Reset comes when an engine starts: a client forgets what it was doing for an earlier run.
//
// Ours is the local provider (LocalAdClient.h): it stands in for the service on the desktop,
// headless and in tests. It is installed until another is.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/RewardedAd.h"

namespace engine::ads {

struct RequestConfiguration {
  std::vector<std::string> testDeviceIds;
};

struct InitializationStatus {
  bool ready = true;
};

class AdClient {
 public:
  virtual ~AdClient() = default;

  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;

  // The engine's calls (main thread).
  virtual void BeginFrame() {}
  virtual void SceneUnloaded() {}
  virtual void Reset() {}
};

// The installed client: the local provider until InstallAdClient says otherwise.
AdClient& Client();
// Replaces the client; null puts a fresh local provider back. Events of the old client still
// on their way are delivered.
void InstallAdClient(std::unique_ptr<AdClient> client);

}  // namespace engine::ads
