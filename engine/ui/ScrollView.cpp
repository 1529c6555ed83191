/*
 * Moves a scroll view's content by rewriting its anchoredPosition, driven by pointer drags,
 * flings, springs and positions set by game code. In a frame NoteView stores the view's rectangle,
 * then StepContent records where the content was laid out and advances the motion; drag calls and
 * setters work from that stored layout. The maths runs on the content's lower-left corner in
 * canvas units, and contentBase and canvasPerUnit convert it to and from anchoredPosition.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/GuardedCall.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Below this (canvas units per second) a fling or a spring has stopped.
constexpr float kStopSpeed = 1;
// Sizes this close count as equal: nothing to scroll.
constexpr float kSizeSlack = 1e-3f;
// How fast the drag's velocity follows the pointer: a weighted mean over about 0.1 s.
constexpr float kVelocityFollow = 10;

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float MinOf(const CanvasRect& r, int axis) { return axis == 0 ? r.x : r.y; }
float SizeOf(const CanvasRect& r, int axis) { return axis == 0 ? r.width : r.height; }

// How far content pulled `over` canvas units past an end is shown: nearly 1:1 at first, then
// less and less, never as much as a whole view.
float Stretched(float over, float viewSize) {
  if (!(viewSize > 0)) return 0;
  // A 1000-unit view pulled 100 past its end shows about 52, pulled 1000 about 355.
  const float shown = (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize;
  return over < 0 ? -shown : shown;
}

}  // namespace

void ScrollView::Describe(KindBuilder<ScrollView>& kind) {
  kind.Field("Horizontal", &ScrollView::horizontal)
      .Field("Vertical", &ScrollView::vertical)
      .Field("Content", &ScrollView::content)
      .Field("Viewport", &ScrollView::viewport)
      .Field("Elastic", &ScrollView::elastic)
      .Field("Inertia", &ScrollView::inertia)
      .Field("DecelerationRate", &ScrollView::decelerationRate)
      .Range(0, 1)
      .Field("Elasticity", &ScrollView::elasticity)
      .Range(0, 10);
}

void ScrollView::OnCreated() {
  if (const RectTransform* c = content.Get(); c && !c->Object().IsDescendantOf(Object()))
    log::Warning("scroll view \"{}\": Content \"{}\" is not inside it; it does not scroll",
                 Object().Name(), c->Object().Name());
}

bool ScrollView::Scrolls(int axis) const {
  const Motion& m = motion_.value;
  return m.laidOut && At(m.contentSize, axis) > SizeOf(m.view, axis) + kSizeSlack;
}

float ScrollView::ContentMin(int axis, Vec2 anchored) const {
  const Motion& m = motion_.value;
  // contentBase already holds the effect of anchors, pivot and size, so only the offset is scaled:
  // base 50, offset -20 and 2 canvas units per unit give 10.
  return At(m.contentBase, axis) + At(anchored, axis) * At(m.canvasPerUnit, axis);
}

void ScrollView::RestRange(int axis, float& low, float& high) const {
  const Motion& m = motion_.value;
  const float viewMin = MinOf(m.view, axis), viewSize = SizeOf(m.view, axis);
  const float contentSize = At(m.contentSize, axis);
  // Larger content may slide until either end meets the view's: a view at 0 of size 400 with
  // content of 1000 gives low -600 and high 0.
  if (contentSize > viewSize) {
    low = viewMin - (contentSize - viewSize);
    high = viewMin;
    return;
  }
  const RectTransform* c = content.Get();
  // Otherwise there is one resting place: content of 100 in that view with pivot 1 rests at 300,
  // its far edge on the view's.
  low = high = viewMin + (viewSize - contentSize) * (c ? At(c->pivot, axis) : 0);
}

Vec2 ScrollView::NormalizedPosition() const {
  const Motion& m = motion_.value;
  Vec2 out;
  const RectTransform* c = content.Get();
  for (int axis = 0; axis < 2; ++axis) {
    if (m.pending[axis]) {
      At(out, axis) = At(m.pendingPosition, axis);
    } else if (c && Scrolls(axis)) {
      const float range = At(m.contentSize, axis) - SizeOf(m.view, axis);
      // With the view at 0, a range of 600 and the corner at -150 this gives 150 / 600 = 0.25.
      At(out, axis) = (MinOf(m.view, axis) - ContentMin(axis, c->anchoredPosition)) / range;
    }
  }
  return out;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  SetAxisPosition(0, position.x);
  SetAxisPosition(1, position.y);
}

void ScrollView::SetHorizontalNormalizedPosition(float x) { SetAxisPosition(0, x); }
void ScrollView::SetVerticalNormalizedPosition(float y) { SetAxisPosition(1, y); }

void ScrollView::SetAxisPosition(int axis, float position) {
  Motion& m = motion_.value;
  At(m.velocity, axis) = 0;  // whoever sets the position takes over from a fling
  RectTransform* c = content.Get();
  if (!m.laidOut || !c) {
    m.pending[axis] = true;
    At(m.pendingPosition, axis) = position;
    return;
  }
  // Cleared before the size test, so a position for an axis with nothing to scroll is dropped and
  // does not take effect later if the content grows.
  m.pending[axis] = false;
  if (!Scrolls(axis)) return;
  const float range = At(m.contentSize, axis) - SizeOf(m.view, axis);
  const float wanted = MinOf(m.view, axis) - position * range;
  const float now = ContentMin(axis, c->anchoredPosition);
  At(c->anchoredPosition, axis) += (wanted - now) / At(m.canvasPerUnit, axis);
}

void ScrollView::NoteView(const CanvasRect& view) { motion_->view = view; }

void ScrollView::StepContent(const CanvasRect& placed, Vec2 canvasPerUnit, float unscaledDelta) {
  RectTransform* c = content.Get();
  if (!c) return;
  Motion& m = motion_.value;
  for (int axis = 0; axis < 2; ++axis) {
    float& k = At(canvasPerUnit, axis);
    if (std::fabs(k) < 1e-6f) k = 1e-6f;  // a widget scaled to nothing: no division by zero
  }
  m.canvasPerUnit = canvasPerUnit;
  m.contentSize = {placed.width, placed.height};
  m.contentBase = {placed.x - c->anchoredPosition.x * canvasPerUnit.x,
                   placed.y - c->anchoredPosition.y * canvasPerUnit.y};
  // Has to be set before the loop below, or SetAxisPosition would only store the pending positions
  // again.
  m.laidOut = true;
  for (int axis = 0; axis < 2; ++axis)
    if (m.pending[axis]) SetAxisPosition(axis, At(m.pendingPosition, axis));

  const float dt = unscaledDelta;
  Vec2 anchored = c->anchoredPosition;
  for (int axis = 0; axis < 2 && dt > 0; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) {
      At(m.velocity, axis) = 0;
      continue;
    }
    float low = 0, high = 0;
    RestRange(axis, low, high);
    float at = ContentMin(axis, anchored);
    // During a drag DragBy owns the position; this step only measures how fast it moved, for the
    // fling after release.
    if (m.dragging) {
      if (inertia && m.hasPrevious) {
        const float fresh = (at - At(m.previousMin, axis)) / dt;
        float& v = At(m.velocity, axis);
        // At dt 1/60 the weight is 1/6, so a jump from 0 to 600 units per second first gives 100;
        // the cap at 1 keeps a long frame from overshooting.
        v += (fresh - v) * std::min(1.0f, dt * kVelocityFollow);
      }
      continue;
    }
    float v = At(m.velocity, axis);
    const float offset = std::clamp(at, low, high) - at;
    if (elastic && offset != 0) {
      // SmoothDamp works on Vec2, so x carries the one axis; starting from v lets a fling that
      // runs past the end pass its speed to the spring.
      Vec2 spring{v, 0};
      at = SmoothDamp({at, 0}, {at + offset, 0}, spring, elasticity,
                      std::numeric_limits<float>::infinity(), dt)
               .x;
      v = std::fabs(spring.x) < kStopSpeed ? 0 : spring.x;
    } else if (inertia) {
      // Raising the rate to dt keeps the decay independent of frame rate: two steps of 0.5 s leave
      // the same speed as one of 1 s.
      v *= std::pow(decelerationRate, dt);
      if (std::fabs(v) < kStopSpeed) v = 0;
      at += v * dt;
    } else {
      v = 0;
    }
    if (!elastic && (at < low || at > high)) {
      at = std::clamp(at, low, high);
      v = 0;
    }
    At(m.velocity, axis) = v;
    At(anchored, axis) = (at - At(m.contentBase, axis)) / At(m.canvasPerUnit, axis);
  }
  c->anchoredPosition = anchored;
  // Taken after this step's own movement, so the next drag velocity counts only what came since.
  m.previousMin = {ContentMin(0, anchored), ContentMin(1, anchored)};
  m.hasPrevious = true;
}

void ScrollView::PointerPressed() {
  Motion& m = motion_.value;
  m.velocity = {};
  if (const RectTransform* c = content.Get()) m.pressAnchored = c->anchoredPosition;
}

void ScrollView::BeginDrag() {
  motion_->dragging = true;
  Deliver(kDragBegin);
}

// canvasDelta is the whole way from the press, so each call starts again from the offset
// PointerPressed saved: rounding does not build up, and a pointer coming back retraces its path
// out of the stretch.
void ScrollView::DragBy(Vec2 canvasDelta, bool moved) {
  Motion& m = motion_.value;
  if (RectTransform* c = content.Get()) {
    Vec2 anchored = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      if (!(axis == 0 ? horizontal : vertical)) continue;
      const float k = At(m.canvasPerUnit, axis);
      float target = At(m.pressAnchored, axis) + At(canvasDelta, axis) / k;
      if (m.laidOut) {
        float low = 0, high = 0;
        RestRange(axis, low, high);
        const float at = At(m.contentBase, axis) + target * k;
        const float rest = std::clamp(at, low, high);
        if (at != rest) {
          const float shown = elastic ? rest + Stretched(at - rest, SizeOf(m.view, axis)) : rest;
          target = (shown - At(m.contentBase, axis)) / k;
        }
      }
      At(anchored, axis) = target;
    }
    c->anchoredPosition = anchored;
  }
  if (moved) Deliver(kDragMove);
}

void ScrollView::EndDrag() {
  // Cleared before delivery, so handlers see the drag as over; one that sets a position here also
  // cancels the fling.
  motion_->dragging = false;
  Deliver(kDragEnd);
}

void ScrollView::Deliver(uint8_t call) {
  SceneObject& object = Object();
  // Index loop: a handler may add behaviours to the object.
  for (size_t i = 0; i < object.BehaviourCount(); ++i) {
    Behaviour& b = object.BehaviourAt(i);
    // `call` is one of the kDrag flags; kinds whose dragCalls lack it are skipped.
    if (!b.IsActiveAndEnabled() || !(b.Kind().dragCalls & call)) continue;
    switch (call) {
      case kDragBegin:
        GuardedCall(b, "OnBeginDrag", [&] { b.OnBeginDrag(); });
        break;
      case kDragMove:
        GuardedCall(b, "OnDrag", [&] { b.OnDrag(); });
        break;
      case kDragEnd:
        GuardedCall(b, "OnEndDrag", [&] { b.OnEndDrag(); });
        break;
    }
  }
}

}  // namespace engine
