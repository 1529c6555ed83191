/*
 * Compares, after each frame, what holds the game with what the player sees, and looks for closed
 * dialogs that still take input. AfterFrame gathers the dialogs and their buttons when the scene
 * differs from the last one, refreshes each dialog's shown flag from GameHolds, then runs the
 * pause check and the input check. The flag has to be fresh before CheckDialogs, which reads it as
 * open or closed, while CheckPause goes by the screens themselves through OnScreen. Both pass
 * their findings to Report, which logs, counts and keeps them for Violations.
 */
#include "app/drivers/MonkeyWatch.h"

#include "engine/ads/AdPage.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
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

// A widget drawn in the last frame inside `root` that would take a press there (as the interface
// decides: an image that blocks, a button that is interactable, a scroll view); none: "".
std::string WidgetTakingPresses(const engine::SceneObject& root) {
  for (const engine::Ref<engine::Canvas>& ref : engine::Canvas::Running()) {
    const engine::Canvas* canvas = ref.Get();
    if (!canvas) continue;
    for (const engine::WidgetEntry& e : canvas->Widgets().Entries()) {
      const engine::SceneObject* object = e.object.Get();
      // The entries date from the last draw, so an object may have gone or been switched off
      // since; both are tested before its widgets are read.
      if (!e.mayTakePresses || !object || !object->ActiveInHierarchy()) continue;
      // The root itself passes as well as everything below it, since a dialog's own object can
      // carry the blocking image.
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

// Whether the screen of `holder` is on show, as the player sees it.
bool OnScreen(game::Holder holder, engine::Scene& scene) {
  using game::Holder;
  const game::DialogManager& hub = game::DialogManager::Instance();
  auto active = [](const engine::SceneObject* object) {
    return object && object->ActiveInHierarchy();
  };
  switch (holder) {
    case Holder::WaitingScreen:
      return active(hub.WaitGame.Get());
    case Holder::WeaponChoice:
      return hub.Dialog_TreasureChest && hub.Dialog_TreasureChest->IsOpen();
    case Holder::RelicReveal:
      return hub.Dialog_Relic && hub.Dialog_Relic->IsShown();
    case Holder::Pause:
      return hub.Dialog_Pause && hub.Dialog_Pause->IsShown();
    case Holder::Result:
      return hub.Dialog_Result && hub.Dialog_Result->IsShown();
    case Holder::Legacy:
      return hub.Dialog_Legacy && hub.Dialog_Legacy->IsShown();
    case Holder::Shop:
      return hub.Dialog_Shop && hub.Dialog_Shop->IsShown();
    case Holder::HelpPage:
      // The front page does not count: with only Pages.front() active the answer is false, with
      // another page active it is true.
      for (const engine::Ref<engine::SceneObject>& page : hub.Pages)
        if (active(page.Get()) && page.Get() != hub.Pages.front().Get()) return true;
      return false;
    case Holder::Advertisement:
      return active(scene.Find(engine::ads::AdPage::kObjectName));
    case Holder::Direct:
      // A pause with only this holder behind it therefore counts towards stuck_pause.
      return false;  // no screen: a tool's pause
  }
  return false;
}

}  // namespace

// Rebuilds the dialog list for a new scene. The list is emptied before the early return, so
// dialogs of the previous scene are not checked in one without a DialogManager.
void MonkeyWatch::Collect(engine::Scene& scene) {
  scene_ = &scene;
  dialogs_.clear();
  pausedWithNothing_ = 0;
  if (!game::DialogManager::HasInstance()) return;
  const game::DialogManager& hub = game::DialogManager::Instance();
  auto add = [&](game::Holder holder, engine::Behaviour* dialog) {
    if (!dialog) return;
    Dialog d{std::string(game::GameHolds::Name(holder)), holder, &dialog->Object(), {}};
    // Buttons are gathered once per scene and held as Refs, so CheckDialogs tests each for null
    // before using it.
    std::vector<engine::Button*> buttons;
    dialog->Object().GetBehavioursInChildren(buttons);
    for (engine::Button* b : buttons) d.buttons.emplace_back(b);
    dialogs_.push_back(std::move(d));
  };
  using game::Holder;
  add(Holder::WeaponChoice, hub.Dialog_TreasureChest.Get());
  add(Holder::Legacy, hub.Dialog_Legacy.Get());
  add(Holder::Result, hub.Dialog_Result.Get());
  add(Holder::Pause, hub.Dialog_Pause.Get());
  add(Holder::RelicReveal, hub.Dialog_Relic.Get());
  add(Holder::Shop, hub.Dialog_Shop.Get());
}

void MonkeyWatch::AfterFrame(engine::Scene& scene) {
  // The scene is told apart by its address alone, and this comes before the instance test so that
  // the relay scene clears the old list too.
  if (&scene != scene_) Collect(scene);
  if (!game::DialogManager::HasInstance()) return;  // the relay scene between runs
  // Open is what holds the game: a dialog on screen without its hold, or holding while hidden,
  // is what the checks below are for.
  for (Dialog& d : dialogs_) d.shown = game::GameHolds::Holds(d.holder);
  CheckPause(scene);
  CheckDialogs();
}

// Runs two counters of frames in a row, one for each mismatch: running with a dialog on screen,
// and paused with nothing on screen. Each branch zeroes the other's counter, so a change between
// paused and running starts the count afresh.
void MonkeyWatch::CheckPause(engine::Scene& scene) {
  if (!game::TimeManager::IsPaused()) {
    pausedWithNothing_ = 0;
    const Dialog* open = nullptr;
    // With several on screen the last in Collect's order is named: Pause and Shop together give
    // Shop.
    for (const Dialog& d : dialogs_)
      if (OnScreen(d.holder, scene)) open = &d;
    if (!open) {
      // Equality makes it one report per stretch: the 60th frame reports, the 61st and later only
      // count on, and a frame without a dialog starts again from 0. If one dialog directly
      // replaces another the count continues, and the one up at the 60th frame is named.
      runningUnderDialog_ = 0;
    } else if (++runningUnderDialog_ == kStuckPauseFrames) {
      Report("dialog_without_pause",
             fmt::format("{} has been shown for {} frames while the game runs", open->name,
                         kStuckPauseFrames));
    }
    return;
  }
  runningUnderDialog_ = 0;
  bool something = false;
  for (const game::Holder holder : game::GameHolds::Holders())
    something = something || OnScreen(holder, scene);
  if (something) {
    pausedWithNothing_ = 0;
    return;
  }
  if (++pausedWithNothing_ == kStuckPauseFrames)
    Report("stuck_pause",
           fmt::format("paused for {} frames with no dialog or page shown", kStuckPauseFrames));
}

// Looks at each dialog that does not hold the game, first for a button a click would reach, then
// for any widget that takes presses. One finding per dialog is enough, so the search stops at the
// first.
void MonkeyWatch::CheckDialogs() {
  const engine::Button* selected = engine::UiSelection::Selected();
  for (Dialog& d : dialogs_) {
    if (d.shown) {
      // Opening ends a violation under way, so the same fault after the next close is reported
      // anew.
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
      // This wording also picks the kind below, which searches the text for "selected"; keep the
      // two in step.
      if (b == selected) what += " (the selected element)";
      break;
    }
    // Only when no button was reachable: an image or scroll view left active can still swallow
    // presses meant for what lies beneath.
    if (what.empty())
      if (const engine::SceneObject* root = d.object.Get(); root && root->ActiveInHierarchy())
        if (const std::string widget = WidgetTakingPresses(*root); !widget.empty())
          what = fmt::format("{} is closed, yet its \"{}\" still takes presses", d.name, widget);
    const bool taking = !what.empty();
    // Reports on the change from not taking to taking: a button reachable for 50 frames gives one
    // report, and a second only after a frame in which nothing was reachable.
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
  // Made an array explicitly, because a default json value is null and a run without violations
  // should give [].
  nlohmann::json out = nlohmann::json::array();
  for (const Kept& k : kept_)
    out.push_back({{"frame", k.frame}, {"kind", k.kind}, {"what", k.what}});
  return out;
}

}  // namespace app
