#pragma once
// MapManager: the endless floor. The ground is a grid of square chunks made as the hero comes
// near and destroyed as it leaves. Which chunk template fills a chunk position is drawn once per
// cell of a small wrap-around grid, so the floor repeats with the grid's period.
//
// Chunk (x, y) sits at world (tileChunkWidth * x, tileChunkHeight * y). World positions turn into
// chunk coordinates with a fixed divisor of 10 (flooring, also below zero).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

struct ChunkCoord {
  int x = 0, y = 0;
  bool operator==(const ChunkCoord&) const = default;
};

class MapManager : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<MapManager>& kind);

  int mapWidth = 5;
  int mapHeight = 5;
  float tileChunkWidth = 10;
  float tileChunkHeight = 10;
  std::vector<engine::Ref<engine::SceneObject>> tileChunkTemplates;
  int chunkSpawnRadius = 1;    // R: chunks from the hero's chunk - R up to + R - 1
  int chunkDespawnRadius = 1;  // D: chunks farther than D in x or y are released
  engine::Vec3 pos;

  void OnCreated() override;
  void OnStart() override;
  void OnFrame() override;

  void InitMap();
  void UpdateActiveTileChunks();
  static ChunkCoord WorldCoordToChunkCoord(engine::Vec2 worldPos);
  void ActivateChunkAt(int x, int y);
  engine::SceneObject* GetChunkAt(int x, int y) const;
  int GetChunkIdAt(int x, int y);
  static int Modulo(int total, int divider);

  const std::vector<engine::Ref<engine::SceneObject>>& ActiveTileChunkList() const {
    return activeTileChunkList_;
  }

 private:
  size_t CellIndex(int x, int y) const;

  std::vector<std::optional<uint8_t>> tileChunkIds_;                // [mapWidth * mapHeight]
  std::vector<engine::Ref<engine::SceneObject>> activeTileChunks_;  // [mapWidth * mapHeight]
  std::vector<engine::Ref<engine::SceneObject>> activeTileChunkList_, keptChunks_;
  engine::Ref<engine::SceneObject> mapContainer_;
};

}  // namespace game
