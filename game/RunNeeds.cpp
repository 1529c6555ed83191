#include "game/RunNeeds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/DialogManager.h"
#include "game/core/DummySceneReloader.h"
#include "game/hud/Dialog_Pause.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/levels/LevelManager.h"
#include "game/meta/Dialog_Legacy.h"
#include "game/meta/Dialog_Result.h"
#include "game/meta/Dialog_Shop.h"
#include "game/relics/Dialog_Relic.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponKinds.h"

namespace game {
namespace {

using engine::SceneObject;
using Objects = std::vector<const SceneObject*>;

std::string PathOf(const SceneObject& o) {
  return o.Parent() ? PathOf(*o.Parent()) + "/" + o.Name() : o.Name();
}

bool Holds(const Objects& list, const SceneObject* o) {
  return std::find(list.begin(), list.end(), o) != list.end();
}

bool ActiveInData(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->Parent())
    if (!p->ActiveSelf()) return false;
  return true;
}

// Entry `index` of a dialog's pages, or none.
const SceneObject* Page(const std::vector<engine::Ref<SceneObject>>& pages, size_t index) {
  return index < pages.size() ? pages[index].Get() : nullptr;
}

// Every page but the one a dialog opens on: its opening hides them.
Objects PagesBut(const std::vector<engine::Ref<SceneObject>>& pages, size_t shown) {
  Objects others;
  for (size_t i = 0; i < pages.size(); ++i)
    if (i != shown && pages[i]) others.push_back(pages[i].Get());
  return others;
}

// A call a button may make: a method of one behaviour, with its argument for methods that take
// one (compared as the number the method receives).
struct Call {
  const engine::Behaviour* target;
  std::string_view method;
  std::optional<double> argument = std::nullopt;

  bool MadeBy(const engine::ClickListener& l) const {
    if (l.target.Get() != target || !l.method || l.method->name != method) return false;
    return !argument || (l.argument.is_number() && l.argument.get<double>() == *argument);
  }
  std::string Text() const {
    std::string text = fmt::format("{}.{}", target->Kind().name, method);
    if (argument) text += fmt::format(" with {}", *argument);
    return text;
  }
};
using Calls = std::initializer_list<Call>;

// Where the buttons of something that opens must be, and what its opening shows and hides.
struct Showing {
  const SceneObject* within = nullptr;  // none: anywhere in the scene
  Objects shown;                        // objects the code shows as it opens
  Objects hidden;                       // objects it hides (the pages it does not open on)
};

// Why a person could not press the button on `o` whenever `at` shows; empty when they could.
std::string WhyNotPressable(const SceneObject& o, const engine::Button& button, const Showing& at) {
  if (at.within && &o != at.within && !o.IsDescendantOf(*at.within))
    return fmt::format("it is outside \"{}\"", PathOf(*at.within));
  if (!button.Enabled()) return "its Button is disabled";
  if (!button.interactable) return "it is not interactable";
  bool onCanvas = false;
  for (const SceneObject* p = &o; p; p = p->Parent()) {
    const std::string who = p == &o ? std::string("it") : fmt::format("\"{}\"", PathOf(*p));
    if (Holds(at.hidden, p)) return who + " is hidden then";
    if (!p->ActiveSelf() && !Holds(at.shown, p)) return who + " is inactive";
    if (const auto* canvas = p->GetBehaviour<engine::Canvas>(); canvas && canvas->Enabled())
      onCanvas = true;
  }
  return onCanvas ? std::string() : std::string("it is on no canvas");
}

// The loaded scene's objects, parents first, and what the checks ask of them.
class LoadedObjects {
 public:
  explicit LoadedObjects(const engine::LoadedScene& scene) {
    for (const auto& root : scene.roots) Collect(*root);
  }

  // The first behaviour of kind T, or with `onActiveObject` the first on an object active in the
  // data: what a scene search finds (a service found nowhere is made blank on demand).
  template <class T>
  const T* First(bool onActiveObject = false) const {
    for (const SceneObject* o : objects_)
      if (const T* t = o->GetBehaviour<T>(); t && (!onActiveObject || ActiveInData(*o))) return t;
    return nullptr;
  }
  // Every behaviour of kind T on an object active in the data (what a scene search finds).
  template <class T>
  std::vector<const T*> OnActiveObjects() const {
    std::vector<const T*> found;
    for (const SceneObject* o : objects_)
      if (const T* t = o->GetBehaviour<T>(); t && ActiveInData(*o)) found.push_back(t);
    return found;
  }
  // Each behaviour of kind T some button calls `method` on, after `first` (when set).
  template <class T>
  std::vector<const T*> CalledBy(std::string_view method, const T* first) const {
    std::vector<const T*> found;
    if (first) found.push_back(first);
    for (const engine::Button* button : buttons_)
      for (const engine::ClickListener& l : button->onClick)
        if (const T* t = dynamic_cast<const T*>(l.target.Get());
            t && l.method && l.method->name == method &&
            std::find(found.begin(), found.end(), t) == found.end())
          found.push_back(t);
    return found;
  }
  const std::vector<const engine::Button*>& Buttons() const { return buttons_; }

  // A button bound to one of `calls` that a person could press whenever `at` shows, or none
  // with `why` naming what is missing, what that would do, and a button bound so that misses.
  const engine::Button* Pressable(Calls calls, const Showing& at, std::string_view consequence,
                                  std::string& why) const {
    std::string inside, outside;  // the first button bound so that misses, in `at` or not
    for (const engine::Button* button : buttons_) {
      const bool bound = std::any_of(
          button->onClick.begin(), button->onClick.end(), [&](const engine::ClickListener& l) {
            return std::any_of(calls.begin(), calls.end(),
                               [&](const Call& c) { return c.MadeBy(l); });
          });
      if (!bound) continue;
      const SceneObject& o = button->Object();
      const std::string miss = WhyNotPressable(o, *button, at);
      if (miss.empty()) return button;
      const bool within = !at.within || &o == at.within || o.IsDescendantOf(*at.within);
      std::string& note = within ? inside : outside;
      if (note.empty()) note = fmt::format(" (\"{}\" is, but {})", PathOf(o), miss);
    }
    std::string bound;
    for (const Call& c : calls) bound += (bound.empty() ? "" : " or ") + c.Text();
    why = fmt::format("no button{} is bound to {}{}: {}",
                      at.within ? fmt::format(" in \"{}\"", PathOf(*at.within)) : "", bound,
                      inside.empty() ? outside : inside, consequence);
    return nullptr;
  }

 private:
  void Collect(const SceneObject& o) {
    objects_.push_back(&o);
    if (const auto* button = o.GetBehaviour<engine::Button>()) buttons_.push_back(button);
    for (size_t i = 0; i < o.ChildCount(); ++i) Collect(o.Child(i));
  }

  std::vector<const SceneObject*> objects_;
  std::vector<const engine::Button*> buttons_;
};

std::string FieldLine(const engine::Behaviour& b, std::string_view field, std::string_view what) {
  return fmt::format("object \"{}\", behaviour {}, field \"{}\": {}", PathOf(b.Object()),
                     b.Kind().name, field, what);
}

// The start button and the waiting screen's pages: every page a button opens must lead back
// to the start button's page, else the start is hidden for good.
bool CanStart(const LoadedObjects& scene, const DialogManager& hub, std::string& why) {
  const SceneObject* wait = hub.WaitGame.Get();
  const Showing waiting{wait, {wait}, {}};
  const engine::Button* start =
      scene.Pressable({{&hub, "StartGame"}}, waiting, "no run could start", why);
  if (!start) return false;
  const auto& pages = hub.Pages;
  std::optional<size_t> home;
  for (size_t i = 0; i < pages.size() && !home; ++i)
    if (const SceneObject* page = pages[i].Get())
      if (&start->Object() == page || start->Object().IsDescendantOf(*page)) home = i;
  if (!home) return true;  // no page change hides the start button
  for (const engine::Button* button : scene.Buttons())
    for (const engine::ClickListener& l : button->onClick) {
      if (l.target.Get() != &hub || !l.method || l.method->name != "GoToPage" ||
          !l.argument.is_number())
        continue;
      const double wanted = std::trunc(l.argument.get<double>());  // as the method takes it
      if (wanted == static_cast<double>(*home)) continue;
      const SceneObject* page = wanted >= 0 && wanted < static_cast<double>(pages.size())
                                    ? pages[static_cast<size_t>(wanted)].Get()
                                    : nullptr;
      if (!page) {
        why = fmt::format(
            "\"{}\" is bound to DialogManager.GoToPage with {}, a page the hub does not have ({} "
            "pages): it would hide the start button for good",
            PathOf(button->Object()), wanted, pages.size());
        return false;
      }
      const Showing shown{page, {wait, page}, PagesBut(pages, static_cast<size_t>(wanted))};
      if (!scene.Pressable({{&hub, "GoToPage", static_cast<double>(*home)}}, shown,
                           "that page would never lead back to the start button", why))
        return false;
    }
  return true;
}

// The first weapon choice: something to offer, a card for every offer, an inventory to take it.
bool CanTakeOffers(const LoadedObjects& scene, const DialogManager& hub, std::string& why) {
  const LevelManager* levels = scene.First<LevelManager>(true);
  if (!levels) {
    why =
        "no active object has a LevelManager: the first weapon choice would offer nothing to take";
    return false;
  }
  // Passive items are offered only once a weapon is owned. An empty list is filled with the
  // scene's weapons as the LevelManager starts, which a disabled one never does.
  bool firing = false;
  for (const engine::Ref<Weapon>& w : levels->allWeapons) firing = firing || (w && w->IsFiring());
  if (levels->allWeapons.empty() && levels->Enabled())
    for (const Weapon* w : scene.OnActiveObjects<Weapon>()) firing = firing || w->IsFiring();
  if (!firing) {
    why = FieldLine(*levels, "allWeapons",
                    levels->allWeapons.empty() && !levels->Enabled()
                        ? "empty, and the LevelManager is disabled, so it never takes the scene's "
                          "weapons: the first weapon choice would offer nothing to take"
                        : "no firing weapon to offer (when empty, the scene's active weapons): "
                          "the first weapon choice would offer nothing to take");
    return false;
  }
  if (!scene.First<PlayerWeapons>(true)) {
    why = "no active object has a PlayerWeapons: a weapon taken would reach no hero";
    return false;
  }
  const Dialog_TreasureChest* choice = hub.Dialog_TreasureChest.Get();
  if (!choice) {
    why = FieldLine(hub, "Dialog_TreasureChest",
                    "not set: no weapon choice would show, so no weapon could be taken");
    return false;
  }
  const SceneObject* levelUpPage = Page(choice->Pages, Dialog_TreasureChest::kLevelUpPage);
  const SceneObject* chestPage = Page(choice->Pages, Dialog_TreasureChest::kChestPage);
  if (!levelUpPage || !chestPage) {
    why = FieldLine(*choice, "Pages",
                    levelUpPage ? "no page 1, the chest's: no chest's offer could be taken"
                                : "no page 0, the level-up's: no level-up's offer could be taken");
    return false;
  }
  const Showing levelUp{levelUpPage, {levelUpPage}, {chestPage}};
  const int offers = static_cast<int>(std::ceil(levels->ChestPageNum));
  for (int i = 0; i < offers; ++i)
    if (!scene.Pressable({{choice, "TakeWeapon", i}}, levelUp,
                         fmt::format("offer {} of a level-up could never be taken", i), why))
      return false;
  const Showing chest{chestPage, {chestPage}, {levelUpPage}};
  return scene.Pressable({{choice, "TakeWeapon", 0}}, chest, "a chest's offer could never be taken",
                         why) != nullptr;
}

// Every dialog that can open has a way out, shown with it; the result's starts the next run.
bool CanCloseDialogs(const LoadedObjects& scene, const DialogManager& hub, std::string& why) {
  const Dialog_Result* result = hub.Dialog_Result.Get();
  if (!result) {
    why = FieldLine(hub, "Dialog_Result",
                    "not set: a run would end with no result, and the next could never start");
    return false;
  }
  auto opened = [](const engine::Behaviour& dialog, Objects alsoShown = {}, Objects hidden = {}) {
    alsoShown.push_back(&dialog.Object());
    return Showing{&dialog.Object(), std::move(alsoShown), std::move(hidden)};
  };
  if (!scene.Pressable({{&hub, "CloseResult"}, {result, "Close"}}, opened(*result),
                       "the result could never be closed, so the next run could never start", why))
    return false;
  // The reveal and the legacy screen open on their page 0.
  if (const Dialog_Relic* relic = hub.Dialog_Relic.Get())
    if (!scene.Pressable({{relic, "Close"}},
                         opened(*relic, {Page(relic->Pages, 0)}, PagesBut(relic->Pages, 0)),
                         "a relic's reveal could never be closed", why))
      return false;
  for (const Dialog_Legacy* legacy : scene.CalledBy("Popup", hub.Dialog_Legacy.Get()))
    if (!scene.Pressable({{legacy, "Close"}},
                         opened(*legacy, {Page(legacy->Pages, 0)}, PagesBut(legacy->Pages, 0)),
                         "the legacy screen could never be closed", why))
      return false;
  for (const Dialog_Pause* pause : scene.CalledBy("Toggle", hub.Dialog_Pause.Get())) {
    if (!scene.Pressable({{pause, "Close"}, {pause, "Toggle"}}, opened(*pause),
                         "the pause screen could never be closed", why) ||
        !scene.Pressable({{pause, "Home"}}, opened(*pause),
                         "the pause screen could never leave the run", why))
      return false;
  }
  // The shop shows its choose or its buy controls by the cat pointed at.
  for (const Dialog_Shop* shop : scene.CalledBy("Popup", hub.Dialog_Shop.Get()))
    if (!scene.Pressable({{shop, "Close"}, {shop, "ShopCancel"}},
                         opened(*shop, {shop->shopOKUI.Get(), shop->shopCancelUI.Get()}),
                         "the shop could never be closed", why))
      return false;
  return true;
}

}  // namespace

bool MainSceneCanGoOn(const engine::LoadedScene& scene, std::string& why) {
  const LoadedObjects objects(scene);
  // The hub is a service too: the dialogs' requests reach the one a scene search finds.
  const DialogManager* hub = objects.First<DialogManager>(true);
  if (!hub) {
    why = "no active object has a DialogManager: no run could start";
    return false;
  }
  return WeaponRecordsAgree(scene, why) && CanStart(objects, *hub, why) &&
         CanTakeOffers(objects, *hub, why) && CanCloseDialogs(objects, *hub, why);
}

bool RelaySceneStartsTheNextRun(const engine::LoadedScene& scene, std::string& why) {
  // It loads the next run as it starts, which a disabled one never does.
  const DummySceneReloader* reloader = LoadedObjects(scene).First<DummySceneReloader>(true);
  if (reloader && reloader->Enabled()) return true;
  why =
      "no active object has an enabled DummySceneReloader: a run that ends would never be "
      "followed by the next";
  return false;
}

void RegisterRunNeeds() {
  engine::SceneLoader::SetSceneCheck(kMainScene, &MainSceneCanGoOn);
  engine::SceneLoader::SetSceneCheck(kRelayScene, &RelaySceneStartsTheNextRun);
}

}  // namespace game
