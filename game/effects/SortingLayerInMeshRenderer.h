#pragma once
// SortingLayerInMeshRenderer: before its first frame, puts the object's MeshRenderer in the
// sorting layer `sortingLayerName` at order `sortingOrder`, so a quad from another source can be
// drawn among the sprites where the scene data wants it.
#include <string>

#include "engine/scene/Registry.h"

namespace game {

class SortingLayerInMeshRenderer : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<SortingLayerInMeshRenderer>& kind);

  std::string sortingLayerName;
  int sortingOrder = 0;

  void OnStart() override;
};

}  // namespace game
