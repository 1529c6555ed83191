#include "engine/physics/Colliders.h"

#include "engine/core/Log.h"
#include "engine/physics/WorldState.h"

namespace engine {

void CircleCollider::Describe(KindBuilder<CircleCollider>& k) {
  DescribeCommon(k);
  k.Field("Radius", &CircleCollider::Radius).Range(0, 1000);
}

void CircleCollider::AddShapes(physics_detail::ShapeSink& sink) const {
  sink.Circle(Offset, Radius);
}

void BoxCollider::Describe(KindBuilder<BoxCollider>& k) {
  DescribeCommon(k);
  k.Field("Size", &BoxCollider::Size).Range(0, 1000);
}

void BoxCollider::AddShapes(physics_detail::ShapeSink& sink) const {
  sink.Box(Offset, Size * 0.5f);
}

void EdgeCollider::Describe(KindBuilder<EdgeCollider>& k) {
  DescribeCommon(k);
  k.Field("Points", &EdgeCollider::Points);
}

void EdgeCollider::AddShapes(physics_detail::ShapeSink& sink) const {
  if (Points.size() < 2) {
    if (!setByCode_)
      log::WarningOnce("EdgeCollider on \"{}\": {} point(s), a line needs two; no shape",
                       Object().Name(), Points.size());
    return;
  }
  if (!setByCode_) {  // scene data: a segment too short is a fault to report
    for (size_t i = 0; i + 1 < Points.size(); ++i)
      sink.Segment(Offset + Points[i], Offset + Points[i + 1]);
    return;
  }
  // Points from code (a moving line) may bunch up: those too near the last one kept are one
  // point with it, and a line that has shrunk to a point has no shape, quietly.
  size_t from = 0;
  for (size_t i = 1; i < Points.size(); ++i) {
    if (!sink.LongEnough(Offset + Points[from], Offset + Points[i])) continue;
    sink.Segment(Offset + Points[from], Offset + Points[i]);
    from = i;
  }
}

void EdgeCollider::SetPoints(const std::vector<Vec2>& points) {
  Points.assign(points.begin(), points.end());  // keeps the capacity: no allocation per frame
  setByCode_ = true;
  physics_detail::WorldState* state = physics_detail::CurrentState();
  if (!state || !IsActiveAndEnabled()) return;
  if (!state->MoveSegments(*this)) Refresh();
}

}  // namespace engine
