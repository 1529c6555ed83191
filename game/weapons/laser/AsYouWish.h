#pragma once
// AsYouWish: makes the laser's line touchable. Each frame it copies the polyline of the line
// renderer on its object into the edge collider there, so the beam's trigger contacts follow
// what is drawn.
//
// Scene data: {"kind": "AsYouWish"}
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Colliders.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

class AsYouWish : public Singleton<AsYouWish> {
 public:
  engine::Ref<engine::EdgeCollider> edgeCollider;
  engine::Ref<engine::LineRenderer> myLine;

  void OnStart() override;
  void OnFrame() override;
  // Gives edgeCollider the (x, y) of each point of `lineRenderer`, in order, and from then on
  // the line's points are read as world positions.
  void SetEdgeCollider(engine::LineRenderer& lineRenderer);

 private:
  std::vector<engine::Vec2> points_;  // kept for its capacity: no allocation per frame
};

}  // namespace game
