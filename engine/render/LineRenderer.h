#pragma once
// LineRenderer: draws a polyline as a strip of flat-coloured quads with mitred joins, through the
// same draw list and batches as sprites (it samples the sprite atlas's white block).
//
// Scene data: {"kind": "LineRenderer", "fields": {
//                "Positions": [[0, 0], [1, 1, 0]], "useWorldSpace": true,
//                "StartWidth": 0.1, "EndWidth": 0.1, "StartColor": [1, 1, 1, 1],
//                "EndColor": [1, 1, 1, 1], "GlowWidth": 0, "GlowColor": [1, 1, 1, 0.25],
//                "GlowLayers": 3, "SortingLayer": "Effects", "OrderInLayer": 0}}
//
//   Positions      the points, in order (their count is the point count)
//   useWorldSpace  the points are world positions (default); false: in the object's space (they
//                  move, turn and scale with it)
//   StartWidth, EndWidth, StartColor, EndColor
//                  the line's width in world units and its colour at the first and the last
//                  point, blended along the points in between
//   GlowWidth      world units a glow reaches beyond the line on both sides together (0: none)
//   GlowColor      the glow's colour; GlowLayers (1..8) strips of it, each narrower than the one
//                  before, are drawn under the line, so the glow is faintest at its rim and
//                  stacks up toward the line: a soft halo under a bright core
//
// Draw order: see SortKey (engine/render/DrawList.h), with the object's y. The whole line, glow
// and core, is one draw-list item. Fewer than two points, or points that all coincide, draw
// nothing; a segment of zero length takes its neighbour's direction. Joins are mitred, the mitre
// limited to 4 half-widths at sharp turns (the strip then folds over itself a little).
//
// A steady point count allocates nothing per frame.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SortedRenderer.h"
#include "engine/render/WorldDrawables.h"
#include "engine/scene/Registry.h"

namespace engine {

class LineRenderer : public SortedRenderer {  // the layer and order: SortedRenderer
 public:
  static void Describe(KindBuilder<LineRenderer>& k);
  static constexpr int kMaxGlowLayers = 8;

  // New points are at the origin; negative counts are 0.
  void SetPositionCount(int count);
  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // Out of range: one log line per renderer, and nothing is set (the origin is read).
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;

  bool UseWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

  float StartWidth() const { return startWidth_; }
  float EndWidth() const { return endWidth_; }
  void SetWidth(float start, float end);
  Color StartColor() const { return startColor_; }
  Color EndColor() const { return endColor_; }
  void SetColors(Color start, Color end);
  float GlowWidth() const { return glowWidth_; }
  Color GlowColor() const { return glowColor_; }
  void SetGlow(float width, Color color, int layers);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  static void Draw(Behaviour& self, DrawContext& context);
  // Fills points_ (world) and miters_ (per point: the offset of a unit half-width); false when
  // there is nothing to draw.
  bool Prepare();
  void WarnIndex(int index) const;

  std::vector<Vec3> positions_;
  bool useWorldSpace_ = true;
  float startWidth_ = 0.1f, endWidth_ = 0.1f;
  Color startColor_{}, endColor_{};
  float glowWidth_ = 0;
  Color glowColor_{1, 1, 1, 0.25f};
  int glowLayers_ = 3;

  // Scratch of each draw, kept for its capacity.
  std::vector<Vec2> points_, miters_;
  mutable bool warnedIndex_ = false;
  DrawableSlot slot_;
};

}  // namespace engine
