#pragma once
// FloorChunk: lays out one chunk's floor tiles, each with a randomly chosen picture, when the
// chunk is placed (its creation, inside the map's clone call: a chunk made before or during a
// frame is drawn whole in that frame, never as a frame of bare background). Tiles are one world
// unit apart.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

class FloorChunk : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<FloorChunk>& kind);

  engine::Ref<engine::SceneObject> FloorTileTemplate;
  std::vector<const engine::Sprite*> FloorTileSprite;
  std::vector<engine::Ref<engine::SceneObject>> treasureSpawnSpots;  // places a chest may lie
  int tilesWidth = 14;
  int tilesHeight = 14;

  void OnCreated() override;
};

}  // namespace game
