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

// "Points": a polyline of two-sided segments, in the object's local units. Each segment is a
// shape of its own, so a solid body sliding from one segment onto the next gets a begin for the
// second one. A trigger edge is one contact for each shape it meets: it begins when the shape
// first touches any segment and ends when it touches none (a beam sweeping over a foe).
class EdgeCollider final : public Collider {
 public:
  static void Describe(KindBuilder<EdgeCollider>& k);
  std::vector<Vec2> Points;

  // Usable every frame: with the same number of segments they are moved in place (no
  // allocation, contacts carry on, and resting bodies it meets or leaves are woken so they hear
  // it at the next step); with another number the shape is rebuilt at the next step, its old
  // segments freed at once. Points given here that lie closer together than the physics' slop
  // (5 mm) are taken as one, without a log line: a segment that short cannot be a shape, and a
  // line shrunk to a point has none until it grows again.
  void SetPoints(const std::vector<Vec2>& points);

 private:
  void AddShapes(physics_detail::ShapeSink& sink) const override;
  bool setByCode_ = false;
};

}  // namespace engine
