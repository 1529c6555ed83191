/*
 * Copies a sorting layer and order from the scene data to the MeshRenderer on the same object.
 * This happens once, at start, so later changes to the two fields have no effect on the renderer.
 */
#include "game/effects/SortingLayerInMeshRenderer.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace game {

void SortingLayerInMeshRenderer::Describe(engine::KindBuilder<SortingLayerInMeshRenderer>& kind) {
  kind.Field("sortingLayerName", &SortingLayerInMeshRenderer::sortingLayerName)
      .Field("sortingOrder", &SortingLayerInMeshRenderer::sortingOrder);
}

void SortingLayerInMeshRenderer::OnStart() {
  engine::MeshRenderer* mesh = GetBehaviour<engine::MeshRenderer>();
  if (!mesh) return;
  mesh->SetSortingLayer(sortingLayerName);
  mesh->SetOrderInLayer(sortingOrder);
}

}  // namespace game
