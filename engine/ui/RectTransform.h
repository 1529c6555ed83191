#pragma once
// RectTransform: a widget's rectangle, placed inside its parent's rectangle (the nearest
// RectTransform above it, else the canvas's root rectangle, the safe area of the screen).
//
//   anchorMin, anchorMax  0..1 of the parent rectangle, per axis, from its bottom-left
//   pivot                 0..1 of the own rectangle: the point anchoredPosition places
//   anchoredPosition      offset of the pivot from the anchor reference point, canvas units
//   sizeDelta             own size minus the anchors' span, canvas units
// Anchors together: a fixed-size widget at one point of the parent (its size is sizeDelta).
// Anchors apart: it stretches with the parent, sizeDelta added to the span.
//
// Canvas units are the reference pixels of the Canvas (1080 x 1920, y up). An object under a
// Canvas without a RectTransform fills its parent's rectangle. Layout groups (LayoutGroup.h)
// write their children's anchors, anchoredPosition and sizeDelta. The object's scale (the
// scene object's local scale) shrinks or grows the rectangle and everything under it about the
// pivot, after layout: a dot scaled to 0.6 takes the same place in its row, drawn smaller.
// The canvas places every rectangle each frame; UiQuery.h tells where one was drawn.
//
// Scene data fields: "AnchorMin", "AnchorMax", "Pivot", "AnchoredPosition", "SizeDelta".
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class RectTransform : public Behaviour {
 public:
  static void Describe(KindBuilder<RectTransform>& kind);

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  // The rectangle inside `parent` (canvas units).
  CanvasRect Place(const CanvasRect& parent) const;
};

}  // namespace engine
