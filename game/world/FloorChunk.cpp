/*
 * Lays a tilesWidth by tilesHeight grid of template clones as soon as the chunk is created,
 * gathered under a child object "Tiles". The sizes, template and pictures are read once, in
 * OnCreated, so changing them later neither adds nor repaints tiles.
 */
#include "game/world/FloorChunk.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace game {

void FloorChunk::Describe(engine::KindBuilder<FloorChunk>& kind) {
  kind.Field("FloorTileTemplate", &FloorChunk::FloorTileTemplate)
      .ClonedOnStart()
      .Field("FloorTileSprite", &FloorChunk::FloorTileSprite)
      .Field("treasureSpawnSpots", &FloorChunk::treasureSpawnSpots)
      .Field("tilesWidth", &FloorChunk::tilesWidth)
      .Range(0, 100)
      .Field("tilesHeight", &FloorChunk::tilesHeight)
      .Range(0, 100);
}

void FloorChunk::OnCreated() {
  engine::SceneObject& chunk = Object();

  engine::Scene& scene = *chunk.GetScene();
  engine::SceneObject& tiles = scene.CreateObject("Tiles", &chunk);
  tiles.SetLocalPosition({0, 0, 0});
  if (!FloorTileTemplate) {
    engine::log::ErrorOnce("FloorChunk on \"{}\": no floor tile template", chunk.Name());
    return;
  }
  const engine::Vec3 origin = chunk.Position();
  const int pictures = static_cast<int>(FloorTileSprite.size());
  for (int i = 0; i < tilesWidth; ++i) {
    for (int j = 0; j < tilesHeight; ++j) {
      // The chunk's position is its lowest-x, lowest-y tile, not its middle: a chunk at (20, -10)
      // puts tile (13, 13) at (33, 3).
      engine::SceneObject& tile = scene.Clone(
          *FloorTileTemplate,
          {origin.x + static_cast<float>(i), origin.y + static_cast<float>(j), 0}, &tiles);
      int k = engine::GlobalRandom().Range(0, pictures);
      // With no pictures there is nothing k could index, so the tile keeps the template's look.
      if (pictures == 0) continue;
      if (auto* renderer = tile.GetBehaviour<engine::SpriteRenderer>())
        renderer->SetSprite(FloorTileSprite[k]);
    }
  }
}

}  // namespace game
