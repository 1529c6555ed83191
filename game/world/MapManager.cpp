#include "game/world/MapManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "game/enemies/EnemyTarget.h"

namespace game {

void MapManager::Describe(engine::KindBuilder<MapManager>& kind) {
  kind.Field("mapWidth", &MapManager::mapWidth)
      .Range(1, 100)
      .Field("mapHeight", &MapManager::mapHeight)
      .Range(1, 100)
      .Field("tileChunkWidth", &MapManager::tileChunkWidth)
      .Range(1, 1000)
      .Field("tileChunkHeight", &MapManager::tileChunkHeight)
      .Range(1, 1000)
      .Field("tileChunkTemplates", &MapManager::tileChunkTemplates)
      .ClonedOnStart()
      .Field("chunkSpawnRadius", &MapManager::chunkSpawnRadius)
      .Range(0, 8)
      .Field("chunkDespawnRadius", &MapManager::chunkDespawnRadius)
      .Range(0, 16);
}

int MapManager::Modulo(int total, int divider) {
  int r = total % divider;  // takes the sign of total
  return r < 0 ? r + divider : r;
}

ChunkCoord MapManager::WorldCoordToChunkCoord(engine::Vec2 worldPos) {
  return {static_cast<int>(std::floor(worldPos.x / 10.0f)),
          static_cast<int>(std::floor(worldPos.y / 10.0f))};
}

size_t MapManager::CellIndex(int x, int y) const {
  return static_cast<size_t>(Modulo(y, mapHeight)) * static_cast<size_t>(mapWidth) +
         static_cast<size_t>(Modulo(x, mapWidth));
}

void MapManager::OnCreated() {
  mapContainer_ = &Object();
  InitMap();
}

void MapManager::InitMap() {
  // Live chunks span R + D + 1 positions in each direction; a smaller grid would give two of them
  // one cell, and the second would never be made: a hole in the floor.
  const int span = std::max(chunkSpawnRadius, 0) + std::max(chunkDespawnRadius, 0) + 1;
  if (mapWidth < span || mapHeight < span) {
    engine::log::Error(
        "MapManager: a {} x {} grid is too small for spawn radius {} and despawn radius {}; "
        "using {} x {}",
        mapWidth, mapHeight, chunkSpawnRadius, chunkDespawnRadius, std::max(mapWidth, span),
        std::max(mapHeight, span));
    mapWidth = std::max(mapWidth, span);
    mapHeight = std::max(mapHeight, span);
  }
  size_t cells = static_cast<size_t>(mapWidth) * static_cast<size_t>(mapHeight);
  tileChunkIds_.assign(cells, std::nullopt);
  activeTileChunks_.assign(cells, nullptr);
  activeTileChunkList_.clear();
  tileChunkIds_[CellIndex(0, 0)] = 0;  // the origin (and its repeats) use the first template
}

int MapManager::GetChunkIdAt(int x, int y) {
  std::optional<uint8_t>& id = tileChunkIds_[CellIndex(x, y)];
  if (!id)
    id = static_cast<uint8_t>(
        engine::GlobalRandom().Range(0, static_cast<int>(tileChunkTemplates.size())));
  return *id;
}

engine::SceneObject* MapManager::GetChunkAt(int x, int y) const {
  // A chunk released this frame is gone for the map already (it is destroyed at the end of the
  // frame): the position that takes its cell is made now, not a frame late.
  engine::SceneObject* chunk = activeTileChunks_[CellIndex(x, y)].Get();
  return chunk && !chunk->IsDestroyPending() ? chunk : nullptr;
}

void MapManager::ActivateChunkAt(int x, int y) {
  if (GetChunkAt(x, y)) return;
  int id = GetChunkIdAt(x, y);
  if (id >= static_cast<int>(tileChunkTemplates.size()) || !tileChunkTemplates[id]) {
    engine::log::ErrorOnce("MapManager: no chunk template {} to place", id);
    return;
  }
  engine::SceneObject& chunk = Object().GetScene()->Clone(
      *tileChunkTemplates[id], {tileChunkWidth * x, tileChunkHeight * y, 0}, mapContainer_.Get());
  activeTileChunks_[CellIndex(x, y)] = &chunk;
  activeTileChunkList_.emplace_back(&chunk);
}

void MapManager::UpdateActiveTileChunks() {
  pos = EnemyTarget::Instance().Object().Position();
  ChunkCoord p = WorldCoordToChunkCoord(pos.xy());
  const int d = chunkDespawnRadius, r = chunkSpawnRadius;

  keptChunks_.clear();
  for (auto& ref : activeTileChunkList_) {
    engine::SceneObject* chunk = ref.Get();
    if (!chunk) continue;  // destroyed by someone else: nothing left to release
    ChunkCoord c = WorldCoordToChunkCoord(chunk->Position().xy());
    if (std::abs(c.x - p.x) <= d && std::abs(c.y - p.y) <= d)
      keptChunks_.push_back(ref);
    else
      Object().GetScene()->Destroy(*chunk);
  }
  activeTileChunkList_.swap(keptChunks_);

  for (int x = p.x - r; x < p.x + r; ++x)
    for (int y = p.y - r; y < p.y + r; ++y) ActivateChunkAt(x, y);
}

// The first chunks are made before the first frame, so the floor is there when it is first drawn.
void MapManager::OnStart() {
  if (tileChunkTemplates.empty()) return;
  UpdateActiveTileChunks();
}

void MapManager::OnFrame() {
  if (tileChunkTemplates.empty()) return;
  UpdateActiveTileChunks();
}

}  // namespace game
