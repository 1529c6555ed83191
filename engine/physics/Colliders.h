#pragma once
// The collider kinds: circle, box and edge (a polyline). Fields common to all are in Collider.h.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// "Radius": scaled by the larger of the object's x and y scale.
class CircleCollider final : public Collider {
 public:
  static void Describe(KindBuilder<CircleCollider>& k);
  float Radius = 0.5f;

 private:
  void AddShapes(physics_detail::ShapeSink& sink) const override;
};

// "Size": full width and height, scaled by the object's scale, turned with the object.
class BoxCollider final : public Collider {
 public:
  static void Describe(KindBuilder<BoxCollider>& k);
  Vec2 Size{1, 1};

 private:
  void AddShapes(physics_detail::ShapeSink& sink) const override;
};

// "Points": a polyline of two-sided segments. Each segment is a shape of its own, so a body
// sliding from one segment onto the next gets a begin for the second one.
class EdgeCollider final : public Collider {
 public:
  static void Describe(KindBuilder<EdgeCollider>& k);
  std::vector<Vec2> Points;

  // Usable every frame: with the same number of points the segments are moved in place (no
  // allocation, contacts carry on); with another number the shape is rebuilt at the next step.
  void SetPoints(const std::vector<Vec2>& points);

 private:
  void AddShapes(physics_detail::ShapeSink& sink) const override;
};

}  // namespace engine
