#pragma once
// ScrollView: a view onto a larger content that the pointer drags.
//
// The view is the ScrollView's own rectangle, or Viewport's when set; what lies outside it is
// cut away (the canvas clips every widget below the view to it). Content is a RectTransform
// inside the view (usually its child, or the viewport's) that the drag moves by writing its
// anchoredPosition.
//
// Normalized position, per axis: 0 shows the content's start (left edge, bottom edge), 1 its end
// (right edge, top edge); in between it maps linearly onto the content's offset over the range
// where the content is larger than the view. On an axis where it is not larger there is nothing
// to scroll: the position reads 0 and setting it does nothing, and the content rests at its
// pivot's side of the view (a short list pinned at its top stays at the top).
//
// Motion (unscaled time, so it works while the game is paused):
// - a press on the view or on anything inside it stops the content; moving kDragThreshold
//   canvas units from the press starts a drag (a button pressed inside the view then no longer
//   clicks), and from then the content sits where the pointer has moved it since the press, 1:1,
//   on the axes that are on (Horizontal, Vertical);
// - past the ends: Elastic lets the content stretch beyond them, less and less the further it
//   goes, and springs it back within Elasticity seconds once let go; without Elastic it stops
//   at the ends;
// - Inertia: after a drag the content keeps its velocity, which decays by DecelerationRate per
//   second (0.135: to 13.5 % after one second) until it stops; setting the normalized position
//   stops it, so a behaviour that snaps the view takes over from the fling.
// Drag begin, each drag step and drag end are delivered to the behaviours on the view's object
// (Behaviour::OnBeginDrag, OnDrag, OnEndDrag).
//
// Scene data fields: "Horizontal", "Vertical" (flags), "Content" {"object": path with a
// RectTransform}, "Viewport" (optional, the same), "Elastic", "Inertia" (flags),
// "DecelerationRate" (0..1), "Elasticity" (seconds, 0..10).
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "engine/ui/FreshOnCopy.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class RectTransform;

class ScrollView : public Behaviour {
 public:
  static void Describe(KindBuilder<ScrollView>& kind);

  // Canvas units the pointer moves from the press before a press becomes a drag.
  static constexpr float kDragThreshold = 20;

  bool horizontal = true;
  bool vertical = true;
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool elastic = true;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float elasticity = 0.1f;

  void OnCreated() override;  // a Content outside the view is logged: it cannot scroll

  // 0..1 per axis (beyond while stretched past an end); (0, 0) before the first layout unless
  // set. Setting it before the first layout applies at that layout.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);

  // Canvas units per second the content moves by itself (a fling, a spring back).
  Vec2 Velocity() const { return motion_->velocity; }
  void StopMovement() { motion_->velocity = {}; }
  bool IsDragging() const { return motion_->dragging; }

  // ---- the canvas's side (CanvasPass, UiInput) ----
  // The view's rectangle in canvas units, as laid out this frame.
  void NoteView(const CanvasRect& view);
  // Moves the content for this frame (fling, spring back, a position set before the first
  // layout), given where it is laid out now (canvas units) and the canvas units per unit of its
  // parent's layout. The canvas places it again afterwards.
  void StepContent(const CanvasRect& placed, Vec2 canvasPerUnit, float unscaledDelta);
  void PointerPressed();                      // stops the content where it is
  void BeginDrag();                           // delivers OnBeginDrag
  void DragBy(Vec2 canvasDelta, bool moved);  // from the press; delivers OnDrag when moved
  void EndDrag();                             // delivers OnEndDrag

 private:
  // Where the content's lower-left corner may rest on `axis` (0 x, 1 y), canvas units.
  void RestRange(int axis, float& low, float& high) const;
  float ContentMin(int axis, Vec2 anchored) const;
  bool Scrolls(int axis) const;
  void SetAxisPosition(int axis, float position);
  void Deliver(uint8_t call);

  struct Motion {
    // The last layout, canvas units: the view, the content's corner at anchoredPosition (0, 0),
    // its size, and canvas units per anchoredPosition unit.
    bool laidOut = false;
    CanvasRect view;
    Vec2 contentBase{}, contentSize{}, canvasPerUnit{1, 1};
    Vec2 velocity{};
    Vec2 previousMin{};  // the content's corner at the last step, for the drag's velocity
    bool hasPrevious = false;
    Vec2 pressAnchored{};  // the content's anchoredPosition when the press began
    bool dragging = false;
    bool pending[2] = {false, false};  // a position set before the first layout, per axis
    Vec2 pendingPosition{};
  };
  FreshOnCopy<Motion> motion_;
};

}  // namespace engine
