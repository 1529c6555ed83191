#pragma once
// Canvas: widgets are laid out in the pixels of a reference screen, 1080 x 1920 portrait, and
// scaled to the real screen by one uniform factor.
//
// The factor is min(screenWidth / referenceWidth, screenHeight / referenceHeight): the whole
// reference screen always fits. On a phone taller than 9:16 the width decides and the spare height
// opens up between widgets anchored to opposite edges; in a landscape desktop window the height
// decides and widgets shrink rather than hang off the bottom. A blend of width and height (as
// some engines offer) would make them larger there, but then a joystick anchored near the bottom
// edge could leave the screen, and on-screen controls must always be reachable.
//
// Two spaces:
// - reference space: reference pixels, y up. An anchor is a fraction of the screen from its
//   bottom-left corner ((0.5, 0) is the bottom centre); an offset is in reference pixels from
//   the anchor; a pivot is the fraction of a rect, from its bottom-left, that sits at
//   anchor + offset.
// - screen space: pixels, origin top-left, y down (as engine/render/Overlay.h and Input).
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "engine/ui/FreshOnCopy.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/WidgetTree.h"

namespace engine {

class SceneObject;

inline constexpr Vec2 kReferenceResolution{1080, 1920};

// Where a widget's rect goes, in reference space.
struct RectLayout {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 offset{};  // reference pixels
  Vec2 size{};    // reference pixels
};

// One screen size seen through one reference resolution.
class CanvasSpace {
 public:
  // A screen without area (a minimised window) counts as one pixel wide and high; a reference
  // without area falls back to kReferenceResolution.
  CanvasSpace(int screenWidth, int screenHeight, Vec2 reference = kReferenceResolution);

  float Scale() const { return scale_; }  // screen pixels per reference pixel, > 0
  float ScreenWidth() const { return width_; }
  float ScreenHeight() const { return height_; }

  // The screen point at `offset` reference pixels from `anchor`.
  Vec2 ToScreen(Vec2 anchor, Vec2 offset) const;
  ScreenRect ToScreen(const RectLayout& layout) const;
  // A displacement on screen (y down) in reference pixels (y up).
  Vec2 ToReferenceDelta(Vec2 screenDelta) const {
    return {screenDelta.x / scale_, -screenDelta.y / scale_};
  }

 private:
  float width_, height_, scale_;
};

// The root of a tree of widgets: carries the reference resolution for the widgets on its object
// and below it, lays them out and draws them every frame, and routes input to them.
//
//   OnFrame      the interface's input for this frame (UiInput::Update, once for every canvas):
//                presses, clicks, drags, the selected element. It runs while paused too.
//   OnLateFrame  layout, then drawing: every visible object of the subtree, in hierarchy order
//                (each object before its children), gets its rectangle (RectTransform.h; the
//                canvas's own object takes the root rectangle: the screen in canvas units, less
//                the safe area) and submits its Image, Text and Joystick to the Overlay, so
//                later objects draw on top, as one batch with the rest of the overlay.
// Inactive objects are skipped with their subtrees: a hidden dialog costs nothing. A Canvas
// inside another canvas's subtree adds nothing: the outer one lays out and draws it all.
// Widgets() is the last frame's layout (WidgetTree.h); UiQuery.h reads it for callers.
class Canvas : public Behaviour {
 public:
  static void Describe(KindBuilder<Canvas>& kind);

  float ReferenceWidth = kReferenceResolution.x;
  float ReferenceHeight = kReferenceResolution.y;

  void OnCreated() override;  // a reference without area is logged, and the default used
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnLateFrame() override;

  // This canvas on the current screen (Overlay::Current()).
  CanvasSpace Space() const;
  // The space of the nearest Canvas on `widget` or above it; the default reference without one.
  static CanvasSpace SpaceFor(const SceneObject& widget);
  // The running canvas that lays `object` out and draws it: the outermost one on it or above
  // it; nullptr when none does.
  static Canvas* DrawingCanvasOf(const SceneObject& object);
  // Every running canvas, in the order they started running.
  static const std::vector<Ref<Canvas>>& Running();
  // Forgets every canvas (a fresh run; engine/RunState.h).
  static void ForgetAll();

  const WidgetTree& Widgets() const { return widgets_.value; }

 private:
  FreshOnCopy<WidgetTree> widgets_;  // a clone draws its own
};

}  // namespace engine
