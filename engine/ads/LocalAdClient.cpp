/*
 * Simulates a rewarded advertisement service in process, with a timer for the load and a page of
 * engine widgets for the show. The client and its ads share one Provider, which the client owns.
 * An ad queues itself there to load, and the provider's BeginFrame counts the time and settles the
 * result. Showing freezes game time and opens the page; a later BeginFrame, or the scene's
 * unloading, notices that it is over and puts the game's state back. Results go out as posted
 * events.
 */
#include "engine/ads/LocalAdClient.h"

#include <vector>

#include "engine/ads/AdPage.h"
#include "engine/ads/MainThreadQueue.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQuery.h"

namespace engine::ads {
namespace {

class LocalRewardedAd;

// What the client and its ads share; the ads hold it weakly, so an ad outliving its client
// (another one installed) just stops.
struct Provider {
  LocalAdSettings settings;
  RequestConfiguration configuration;
  // Weak, so a load does not keep a dropped ad alive; its expired entry is erased in the next
  // BeginFrame.
  std::vector<std::weak_ptr<LocalRewardedAd>> loading;
  std::shared_ptr<LocalRewardedAd> showing;  // kept alive while its page is up
  Ref<AdPage> page;
  Ref<Button> selectedBefore;
  float timeScaleBefore = 1;

  void BeginFrame();
  void Load(const std::shared_ptr<LocalRewardedAd>& ad);
  void Show(const std::shared_ptr<LocalRewardedAd>& ad);
  // The page went: with the reward when it was watched; the time scale and the selected element
  // the game had come back (a selection that went with its scene stays none).
  void FinishShowing(bool watched);
  void Forget();
};

class LocalRewardedAd final : public RewardedAd {
 public:
  // LoadAd restarts from any state but Showing, so a Used or Failed ad can be loaded again. Show
  // accepts Loaded alone.
  enum class State { Idle, Loading, Loaded, Failed, Showing, Used };

  LocalRewardedAd(std::string unitId, std::weak_ptr<Provider> provider)
      : RewardedAd(std::move(unitId)), provider_(std::move(provider)) {}

  void LoadAd(const AdRequest&) override {
    auto provider = provider_.lock();
    if (!provider || state_ == State::Showing) return;
    // An ad already loading is still in the provider's list: its timer starts over, but a second
    // entry would count each frame's time twice.
    const bool tracked = state_ == State::Loading;
    state_ = State::Loading;
    loadingFor_ = 0;
    if (!tracked) provider->Load(Self());
  }
  bool IsLoaded() const override { return state_ == State::Loaded; }
  void Show() override {
    if (auto provider = provider_.lock()) provider->Show(Self());
  }

  State state() const { return state_; }
  // Adds a frame's unscaled time to a load under way; true once it is over.
  bool Advance(float seconds, float loadSeconds) {
    loadingFor_ += seconds;
    // The tolerance absorbs float rounding in the summed frame times: with loadSeconds 1, a sum of
    // 0.99995 counts as done instead of costing one more frame.
    return loadingFor_ + 1e-4f >= loadSeconds;
  }
  void FinishLoading(bool offline) {
    if (offline) {
      state_ = State::Failed;
      log::WarningOnce("rewarded ad \"{}\" failed to load: offline", UnitId());
      PostFailedToLoad({"offline"});
    } else {
      state_ = State::Loaded;
      PostLoaded();
    }
  }
  void StartShowing() { state_ = State::Showing; }
  void FinishShowing(bool watched, const Reward& reward) {
    state_ = State::Used;
    // The reward is posted ahead of the closing event, and an unwatched ad posts the closing event
    // alone.
    if (watched) PostEarnedReward(reward);
    PostClosed();
  }

 private:
  // shared_from_this needs a shared_ptr owner, which CreateRewardedAd provides.
  std::shared_ptr<LocalRewardedAd> Self() {
    return std::static_pointer_cast<LocalRewardedAd>(shared_from_this());
  }

  std::weak_ptr<Provider> provider_;
  State state_ = State::Idle;
  float loadingFor_ = 0;
};

void Provider::BeginFrame() {
  const float seconds = Time::UnscaledDeltaTime();
  // The index moves on only past an entry that stays, since erasing shifts the next one into its
  // place.
  for (size_t i = 0; i < loading.size();) {
    std::shared_ptr<LocalRewardedAd> ad = loading[i].lock();
    if (ad && ad->state() == LocalRewardedAd::State::Loading &&
        !ad->Advance(seconds, settings.loadSeconds)) {
      ++i;
      continue;
    }
    loading.erase(loading.begin() + static_cast<std::ptrdiff_t>(i));
    if (ad && ad->state() == LocalRewardedAd::State::Loading) ad->FinishLoading(settings.offline);
  }
  if (!showing) return;
  if (const AdPage* shown = page.Get(); !shown)
    FinishShowing(false);  // taken down by someone else: not watched through the control
  else if (shown->CloseRequested())
    FinishShowing(shown->Watched());
}

void Provider::Load(const std::shared_ptr<LocalRewardedAd>& ad) { loading.push_back(ad); }

// Each early return leaves the ad's state as it was, so a loaded ad that is refused here can still
// be shown later.
void Provider::Show(const std::shared_ptr<LocalRewardedAd>& ad) {
  if (ad->state() != LocalRewardedAd::State::Loaded) {
    log::WarningOnce("rewarded ad \"{}\" is not loaded; nothing to show", ad->UnitId());
    return;
  }
  Engine* engine = Engine::TryCurrent();
  if (!engine) return;  // no frame to show it in
  if (showing) {
    log::WarningOnce("rewarded ad \"{}\" not shown: another advertisement is showing",
                     ad->UnitId());
    return;
  }
  // The time scale and the selection are saved before they are overwritten; FinishShowing restores
  // both.
  timeScaleBefore = Time::TimeScale();
  Time::SetTimeScale(0);
  selectedBefore = UiSelection::Selected();
  AdPage& opened = AdPage::Open(engine->ActiveScene(), settings.page, settings.watchSeconds);
  page = &opened;
  UiSelection::Select(opened.CloseButton());
  showing = ad;
  ad->StartShowing();
}

void Provider::FinishShowing(bool watched) {
  // This local reference keeps the ad alive to the last line, even if the game has dropped its
  // own.
  std::shared_ptr<LocalRewardedAd> ad = std::move(showing);
  showing.reset();
  if (AdPage* shown = page.Get())
    if (Scene* scene = shown->Object().GetScene()) scene->Destroy(shown->Object());
  page.Reset();
  Time::SetTimeScale(timeScaleBefore);
  UiSelection::Select(selectedBefore.Get());
  selectedBefore.Reset();
  ad->FinishShowing(watched, settings.reward);
}

// Posts no events and leaves settings and configuration in place.
void Provider::Forget() {
  loading.clear();
  showing.reset();
  page.Reset();
  selectedBefore.Reset();
}

class LocalAdClient final : public AdClient {
 public:
  explicit LocalAdClient(LocalAdSettings settings) : provider_(std::make_shared<Provider>()) {
    provider_->settings = std::move(settings);
  }

  void SetRequestConfiguration(const RequestConfiguration& configuration) override {
    provider_->configuration = configuration;
  }
  void Initialize(std::function<void(const InitializationStatus&)> onComplete) override {
    // Posted rather than called here, so the callback never runs inside Initialize.
    if (onComplete)
      AdEvents().Post([onComplete = std::move(onComplete)] { onComplete(InitializationStatus{}); });
  }
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override {
    return std::make_shared<LocalRewardedAd>(unitId, provider_);
  }

  void BeginFrame() override { provider_->BeginFrame(); }
  void SceneUnloaded() override {
    // The page goes with the scene that holds it. Finishing now restores the time scale without
    // waiting for the next frame; a page that still exists keeps showing.
    if (provider_->showing && !provider_->page) provider_->FinishShowing(false);
  }
  void Reset() override { provider_->Forget(); }

 private:
  std::shared_ptr<Provider> provider_;
};

}  // namespace

std::unique_ptr<AdClient> MakeLocalAdClient(LocalAdSettings settings) {
  return std::make_unique<LocalAdClient>(std::move(settings));
}

}  // namespace engine::ads
