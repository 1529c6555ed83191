#pragma once
// RewardedAd: one rewarded advertisement of an advertising client (AdClient.h), for one unit id.
//
//   auto ad = ads::Client().CreateRewardedAd(unitId);
//   ad->LoadAd(ads::AdRequest{});
//   ad->OnUserEarnedReward([](ads::RewardedAd& sender, const ads::Reward& reward) { ... });
//   ...
//   ad->Show();                     // only a loaded ad shows; a refused showing does nothing
//   if (!ad->IsLoaded()) ...        // after a showing the ad is used up
//
// Events, whatever thread the client learns them on, reach their handlers on the main thread at
// the start of a frame (MainThreadQueue.h): never inside the call that caused them, so handlers
// may be subscribed after the call that will fire them (LoadAd, then OnAdLoaded). An ad whose
// event is on its way is kept alive until it is delivered, even if its owner let it go.
//   loaded          the load succeeded: IsLoaded() is true from then on until it is shown
//   failed to load  with the client's reason; IsLoaded() stays false (a new LoadAd may try again)
//   earned reward   the person watched it to the end; (sender, reward)
//   closed          the advertisement went away, watched or not (after the earned reward)
// Handlers are called in the order subscribed; there is no unsubscribing: an ad lives with its
// owner, and a handler that outlives what it serves holds it through a Ref.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ads {

// What a load asks the service for. No options yet: targeting and keywords would go here.
struct AdRequest {};

// What the service says was earned; its own unit and amount.
struct Reward {
  std::string type;
  double amount = 0;
};

struct AdError {
  std::string message;
};

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
 public:
  using Handler = std::function<void(RewardedAd& sender)>;
  using FailedHandler = std::function<void(RewardedAd& sender, const AdError& error)>;
  using EarnedRewardHandler = std::function<void(RewardedAd& sender, const Reward& reward)>;

  explicit RewardedAd(std::string unitId) : unitId_(std::move(unitId)) {}
  virtual ~RewardedAd() = default;
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  const std::string& UnitId() const { return unitId_; }

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  void OnAdLoaded(Handler handler) { loaded_.push_back(std::move(handler)); }
  void OnAdFailedToLoad(FailedHandler handler) { failed_.push_back(std::move(handler)); }
  void OnUserEarnedReward(EarnedRewardHandler handler) { earned_.push_back(std::move(handler)); }
  void OnAdClosed(Handler handler) { closed_.push_back(std::move(handler)); }

 protected:
  // For implementations, from any thread: the event is queued for the main thread. The ad must
  // be owned by a shared_ptr (clients create them so); otherwise the event is dropped.
  void PostLoaded();
  void PostFailedToLoad(AdError error);
  void PostEarnedReward(Reward reward);
  void PostClosed();

 private:
  // Runs each handler of a list, a copy of each: a handler may subscribe more (they hear the
  // next event, not this one) and so move the list.
  template <class List, class... Args>
  void Deliver(const List& handlers, const Args&... args) {
    for (size_t i = 0, n = handlers.size(); i < n; ++i) {
      const auto handler = handlers[i];
      handler(*this, args...);
    }
  }

  std::string unitId_;
  std::vector<Handler> loaded_;
  std::vector<FailedHandler> failed_;
  std::vector<EarnedRewardHandler> earned_;
  std::vector<Handler> closed_;
};

}  // namespace engine::ads
