/*
 * Finds the widget under a screen point in the widget lists the canvases keep from their last
 * frame drawn. HitAt picks the top-most entry and OwnerOf climbs from it by parent index; Drawn
 * and PressPointOf go the other way, from an object to a point to press. A UiHit holds an index,
 * so use it before its canvas's list changes.
 */
#include "engine/ui/UiHit.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

// Running canvases that have drawn, the one drawn last first. Scratch reused by every call.
const std::vector<const Canvas*>& CanvasesTopFirst() {
  // Each call refills this one list, so a loop over it must not reach another call.
  static std::vector<const Canvas*> order;
  order.clear();
  for (const Ref<Canvas>& ref : Canvas::Running())
    if (const Canvas* c = ref.Get(); c && c->Widgets().Frame() != 0) order.push_back(c);
  std::sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
    return a->Widgets().Sequence() > b->Widgets().Sequence();
  });
  return order;
}

bool TakesPresses(const SceneObject& object) {
  for (size_t i = 0; i < object.BehaviourCount(); ++i) {
    const Behaviour& b = object.BehaviourAt(i);
    if (!b.IsActiveAndEnabled()) continue;
    // By kind, as the canvas pass sorts an object's parts: cheaper than a cast per behaviour.
    const KindInfo* kind = &b.Kind();
    // A button that is not interactable takes nothing itself, but an Image on the same object
    // still can.
    if (kind == &KindOf<Image>() && static_cast<const Image&>(b).raycastTarget) return true;
    if (kind == &KindOf<Button>() && static_cast<const Button&>(b).interactable) return true;
    if (kind == &KindOf<ScrollView>()) return true;
  }
  return false;
}

}  // namespace

const WidgetEntry& UiHit::Entry() const {
  return canvas->Widgets().Entries()[static_cast<size_t>(entry)];
}

UiHit HitAt(Vec2 p) {
  for (const Canvas* canvas : CanvasesTopFirst()) {
    const auto& entries = canvas->Widgets().Entries();
    for (size_t i = entries.size(); i-- > 0;) {
      const WidgetEntry& e = entries[i];
      if (!e.mayTakePresses || !e.screen.Contains(p) || !e.clip.Contains(p)) continue;
      // The object may have gone or been switched off since that frame; the search then goes on to
      // the widgets below.
      const SceneObject* object = e.object.Get();
      if (object && object->ActiveInHierarchy() && TakesPresses(*object))
        return {canvas, static_cast<int>(i)};
    }
  }
  return {};
}

PressOwner OwnerOf(const UiHit& hit) {
  PressOwner owner;
  if (!hit) return owner;
  const auto& entries = hit.canvas->Widgets().Entries();
  for (int i = hit.entry; i >= 0 && !(owner.button && owner.scroll);
       i = entries[static_cast<size_t>(i)].parent) {
    const SceneObject* object = entries[static_cast<size_t>(i)].object.Get();
    if (!object) continue;
    // Interactable is not asked here, so a refused inner button still ends the search and an outer
    // one never gets its press.
    if (!owner.button)
      if (Button* b = object->GetBehaviour<Button>(); b && b->IsActiveAndEnabled())
        owner.button = b;
    if (!owner.scroll)
      if (ScrollView* s = object->GetBehaviour<ScrollView>(); s && s->IsActiveAndEnabled())
        owner.scroll = s;
  }
  return owner;
}

UiHit Drawn(const SceneObject& object) {
  if (!object.ActiveInHierarchy()) return {};
  for (const Canvas* canvas : CanvasesTopFirst()) {
    const auto& entries = canvas->Widgets().Entries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].object.Get() == &object) return {canvas, static_cast<int>(i)};
  }
  return {};
}

bool PressPointOf(const UiHit& drawn, Vec2& point) {
  if (!drawn) return false;
  const WidgetEntry& e = drawn.Entry();
  // For example, a widget spanning x 0 to 100 under a clip spanning 60 to 200 shows 60 to 100, so
  // the press goes to x 80.
  const ScreenRect visible = e.screen.Intersect(e.clip);
  if (!(visible.width > 0 && visible.height > 0)) return false;
  point = visible.Centre();
  return true;
}

}  // namespace engine
