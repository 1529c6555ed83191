/*
 * Watches a run for pauses and dialogs that contradict what is on screen. After each frame it
 * gathers the hub's dialogs and their buttons if the scene has changed, refreshes which dialogs
 * are shown, and then runs the two checks, which read those flags. The pause check counts
 * consecutive frames, and the dialog check remembers the previous frame's result, so a lasting
 * fault is reported once instead of every frame. Both end in Report, which logs, counts and keeps
 * the violation for the JSON output.
 */
#include "app/MonkeyWatch.h"

#include "engine/ads/AdPage.h"
#include "engine/loop/Time.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiQuery.h"
#include "game/core/DialogManager.h"
#include "game/core/TimeManager.h"
#include "game/hud/Dialog_Pause.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/meta/Dialog_Legacy.h"
#include "game/meta/Dialog_Result.h"
#include "game/meta/Dialog_Shop.h"
#include "game/relics/Dialog_Relic.h"

namespace app {
namespace {

// A reference that no longer leads to a dialog counts as not shown. The treasure chest is asked
// IsOpen() where the others are asked IsShown().
template <class D>
bool Shown(const engine::Ref<D>& dialog) {
  const D* d = dialog.Get();
  if (!d) return false;
  if constexpr (std::is_same_v<D, game::Dialog_TreasureChest>)
    return d->IsOpen();
  else
    return d->IsShown();
}

// A widget drawn in the last frame inside `root` that would take a press there (as the interface
// decides: an image that blocks, a button that is interactable, a scroll view); none: "".
std::string WidgetTakingPresses(const engine::SceneObject& root) {
  for (const engine::Ref<engine::Canvas>& ref : engine::Canvas::Running()) {
    const engine::Canvas* canvas = ref.Get();
    if (!canvas) continue;
    for (const engine::WidgetEntry& e : canvas->Widgets().Entries()) {
      const engine::SceneObject* object = e.object.Get();
      // The entry's flag only lets a widget through to the tests below; what decides is whether
      // its image, button or scroll view is enabled and takes presses now.
      if (!e.mayTakePresses || !object || !object->ActiveInHierarchy()) continue;
      if (object != &root && !object->IsDescendantOf(root)) continue;
      const auto* image = object->GetBehaviour<engine::Image>();
      const auto* button = object->GetBehaviour<engine::Button>();
      const auto* scroll = object->GetBehaviour<engine::ScrollView>();
      if ((image && image->IsActiveAndEnabled() && image->raycastTarget) ||
          (button && button->IsActiveAndEnabled() && button->interactable) ||
          (scroll && scroll->IsActiveAndEnabled()))
        return object->Name();
    }
  }
  return {};
}

}  // namespace

void MonkeyWatch::Collect(engine::Scene& scene) {
  scene_ = &scene;
  dialogs_.clear();
  pausedWithNothing_ = 0;
  if (!game::DialogManager::HasInstance()) return;
  const game::DialogManager& hub = game::DialogManager::Instance();
  auto add = [&](const char* name, engine::Behaviour* dialog) {
    if (!dialog) return;
    Dialog d{name, &dialog->Object(), {}};
    std::vector<engine::Button*> buttons;
    dialog->Object().GetBehavioursInChildren(buttons);
    for (engine::Button* b : buttons) d.buttons.emplace_back(b);
    dialogs_.push_back(std::move(d));
  };
  add("Dialog_TreasureChest", hub.Dialog_TreasureChest.Get());
  add("Dialog_Legacy", hub.Dialog_Legacy.Get());
  add("Dialog_Result", hub.Dialog_Result.Get());
  add("Dialog_Pause", hub.Dialog_Pause.Get());
  add("Dialog_Relic", hub.Dialog_Relic.Get());
  add("Dialog_Shop", hub.Dialog_Shop.Get());
}

void MonkeyWatch::AfterFrame(engine::Scene& scene) {
  // Compares addresses only, so the dialogs and their buttons are gathered once and reused for as
  // long as the same scene object is passed in.
  if (&scene != scene_) Collect(scene);
  if (!game::DialogManager::HasInstance()) return;  // the relay scene between runs
  const game::DialogManager& hub = game::DialogManager::Instance();
  // In the order Collect added them.
  const bool shown[] = {Shown(hub.Dialog_TreasureChest), Shown(hub.Dialog_Legacy),
                        Shown(hub.Dialog_Result),        Shown(hub.Dialog_Pause),
                        Shown(hub.Dialog_Relic),         Shown(hub.Dialog_Shop)};
  size_t i = 0;
  for (Dialog& d : dialogs_) d.shown = shown[i++];
  CheckPause(scene);
  CheckDialogs();
}

// Needs a live DialogManager, which AfterFrame has made sure of. The paused and running branches
// each clear the other's counter, so only an unbroken stretch of frames adds up.
void MonkeyWatch::CheckPause(engine::Scene& scene) {
  if (!game::TimeManager::IsPaused()) {
    pausedWithNothing_ = 0;
    // If several dialogs are shown, the last in the list is the one named. The count belongs to no
    // single dialog: it goes on when one gives way to another without a frame between.
    const Dialog* open = nullptr;
    for (const Dialog& d : dialogs_)
      if (d.shown) open = &d;
    if (!open) {
      runningUnderDialog_ = 0;
    } else if (++runningUnderDialog_ == kStuckPauseFrames) {
      Report("dialog_without_pause",
             fmt::format("{} has been shown for {} frames while the game runs", open->name,
                         kStuckPauseFrames));
    }
    return;
  }
  runningUnderDialog_ = 0;
  const game::DialogManager& hub = game::DialogManager::Instance();
  bool something = hub.WaitGame && hub.WaitGame->ActiveInHierarchy();
  for (const Dialog& d : dialogs_) something = something || d.shown;
  for (const engine::Ref<engine::SceneObject>& page : hub.Pages)
    something = something || (page && page->ActiveInHierarchy());
  // The advertisement page is not held by the hub, so it is looked up by name in the scene, and
  // only when nothing else accounts for the pause.
  if (!something)
    if (const engine::SceneObject* ad = scene.Find(engine::ads::AdPage::kObjectName))
      something = ad->ActiveInHierarchy();
  if (something) {
    pausedWithNothing_ = 0;
    return;
  }
  // Testing for equality gives one report per stretch: the 60th frame reports, and the 61st and
  // later stay quiet until the counter is cleared.
  if (++pausedWithNothing_ == kStuckPauseFrames)
    Report("stuck_pause",
           fmt::format("paused for {} frames with no dialog or page shown", kStuckPauseFrames));
}

void MonkeyWatch::CheckDialogs() {
  const engine::Button* selected = engine::UiSelection::Selected();
  for (Dialog& d : dialogs_) {
    if (d.shown) {
      // Showing the dialog ends any violation under way, so one that takes presses again after its
      // next closing is reported anew.
      d.wasTakingInput = false;
      continue;
    }
    std::string what;
    for (const engine::Ref<engine::Button>& ref : d.buttons) {
      const engine::Button* b = ref.Get();
      engine::Vec2 at;
      if (!b || !engine::UiQuery::ClickPoint(b->Object(), at)) continue;
      what = fmt::format("{} is closed, yet a click at ({:.0f}, {:.0f}) reaches its button \"{}\"",
                         d.name, at.x, at.y, b->Object().Name());
      if (b == selected) what += " (the selected element)";
      break;
    }
    // With no button in reach, look for any other widget drawn inside the dialog that takes
    // presses, such as a blocking image. An inactive root is passed over.
    if (what.empty())
      if (const engine::SceneObject* root = d.object.Get(); root && root->ActiveInHierarchy())
        if (const std::string widget = WidgetTakingPresses(*root); !widget.empty())
          what = fmt::format("{} is closed, yet its \"{}\" still takes presses", d.name, widget);
    const bool taking = !what.empty();
    // Reports only on the change from quiet to taking: a closed dialog that takes presses from
    // frame 10 to 200 gives a single report, at frame 10.
    if (taking && !d.wasTakingInput)
      Report(what.find("selected") != std::string::npos ? "hidden_dialog_selected"
                                                        : "hidden_dialog_button",
             what);
    d.wasTakingInput = taking;
  }
}

void MonkeyWatch::Report(const char* kind, const std::string& what) {
  const uint64_t frame = engine::Time::FrameCount();
  engine::log::Warning("monkey: {} at frame {}: {}", kind, frame, what);
  if (kept_.size() < kMaxKept) kept_.push_back({frame, kind, what});
  ++count_;
}

nlohmann::json MonkeyWatch::Violations() const {
  // Starts as an explicit array because a default json value is null; a run without violations
  // thus yields [].
  nlohmann::json out = nlohmann::json::array();
  for (const Kept& k : kept_)
    out.push_back({{"frame", k.frame}, {"kind", k.kind}, {"what", k.what}});
  return out;
}

}  // namespace app
