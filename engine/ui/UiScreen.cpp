#include "engine/ui/UiScreen.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiQuery.h"

namespace engine {
namespace {

// The open screens, the one drawn on top last. Kept in that order as screens open, so the
// per-frame look at the top one costs nothing.
std::vector<Ref<UiScreen>>& OpenScreens() {
  static std::vector<Ref<UiScreen>> open;
  return open;
}

// Child indexes from the root down to `object`.
std::vector<size_t> PathOf(const SceneObject& object) {
  std::vector<size_t> path;
  for (const SceneObject* o = &object; const SceneObject* parent = o->Parent(); o = parent) {
    size_t index = 0;
    while (index < parent->ChildCount() && &parent->Child(index) != o) ++index;
    path.push_back(index);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

size_t CanvasOrder(const SceneObject& object) {
  const Canvas* canvas = Canvas::DrawingCanvasOf(object);
  const std::vector<Ref<Canvas>>& running = Canvas::Running();
  for (size_t i = 0; i < running.size(); ++i)
    if (running[i] == canvas) return i;
  return running.size();
}

// `a` is drawn before `b` (so `b` lies over it), or is `b`'s ancestor: each object is drawn
// before its children, the canvas that started running first before the others.
bool DrawnBefore(const SceneObject& a, const SceneObject& b) {
  const size_t canvasA = CanvasOrder(a), canvasB = CanvasOrder(b);
  if (canvasA != canvasB) return canvasA < canvasB;
  return PathOf(a) < PathOf(b);
}

bool Inside(const SceneObject& object, const SceneObject& root) {
  return &object == &root || object.IsDescendantOf(root);
}

void Prune() {
  std::erase_if(OpenScreens(), [](const Ref<UiScreen>& s) { return !s; });
}

}  // namespace

void UiScreen::Describe(KindBuilder<UiScreen>&) {}

void UiScreen::OnEnabled() {
  Prune();
  std::vector<Ref<UiScreen>>& open = OpenScreens();
  auto at = open.end();
  while (at != open.begin() && DrawnBefore(Object(), (at - 1)->Get()->Object())) --at;
  const bool onTop = at == open.end();
  if (onTop && !open.empty())
    if (UiScreen* below = open.back().Get()) below->lastSelected_ = UiSelection::Selected();
  open.insert(at, Ref<UiScreen>(this));
  lastSelected_.Reset();
  if (onTop) UiSelection::SelectFirstIn(Object());
}

void UiScreen::OnDisabled() {
  std::vector<Ref<UiScreen>>& open = OpenScreens();
  const bool wasTop = !open.empty() && open.back() == this;
  std::erase_if(open, [this](const Ref<UiScreen>& s) { return !s || s == this; });
  if (!wasTop) return;
  if (UiScreen* top = Top())
    top->SelectHere();
  else
    UiSelection::Select(nullptr);
}

void UiScreen::SelectHere() {
  Button* last = lastSelected_.Get();
  lastSelected_.Reset();
  if (last && last->Object().ActiveInHierarchy() && Inside(last->Object(), Object()))
    UiSelection::Select(last);
  else
    UiSelection::SelectFirstIn(Object());
}

UiScreen* UiScreen::Top() {
  const std::vector<Ref<UiScreen>>& open = OpenScreens();
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if (UiScreen* screen = it->Get()) return screen;
  return nullptr;
}

bool UiScreen::BehindTop(const SceneObject& object) {
  const UiScreen* top = Top();
  if (!top || Inside(object, top->Object())) return false;
  return DrawnBefore(object, top->Object());
}

void UiScreen::KeepSelectionOnTop() {
  const Button* selected = UiSelection::Selected();
  if (selected && selected->Object().ActiveInHierarchy()) return;
  if (UiScreen* top = Top()) top->SelectHere();
}

void UiScreen::ForgetAll() { OpenScreens().clear(); }

}  // namespace engine
