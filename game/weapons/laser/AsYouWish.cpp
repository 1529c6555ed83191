#include "game/weapons/laser/AsYouWish.h"

#include "engine/scene/SceneObject.h"

namespace game {

void AsYouWish::OnStart() {
  edgeCollider = GetBehaviour<engine::EdgeCollider>();
  myLine = GetBehaviour<engine::LineRenderer>();
}

void AsYouWish::OnFrame() {
  if (engine::LineRenderer* line = myLine.Get()) SetEdgeCollider(*line);
}

void AsYouWish::SetEdgeCollider(engine::LineRenderer& lineRenderer) {
  // The points are world positions and the collider wants its object's space. The beam's object
  // stays at the world origin, unturned and unscaled, so the two agree; converting anyway keeps
  // the collider on the drawn line should the object ever be moved.
  engine::EdgeCollider* edge = edgeCollider.Get();
  const int count = lineRenderer.PositionCount();
  points_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const engine::Vec3 world = lineRenderer.GetPosition(i);
    points_[static_cast<size_t>(i)] =
        edge ? edge->Object().InverseTransformPoint(world).xy() : world.xy();
  }
  lineRenderer.SetUseWorldSpace(true);
  if (edge) edge->SetPoints(points_);
}

}  // namespace game
