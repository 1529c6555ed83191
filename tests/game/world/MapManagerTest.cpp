// The endless chunk map: coordinates, the wrap-around template grid, and chunks following the
// hero.
#include <gtest/gtest.h>

#include "game/enemies/EnemyTarget.h"
#include "game/world/MapManager.h"
#include "tests/support/TestWorld.h"

namespace {

using game::ChunkCoord;
using game::MapManager;

TEST(MapCoordinatesTest, ChunkCoordinatesFloorAndGridCellsWrap) {
  struct Case {
    engine::Vec2 world;
    ChunkCoord chunk;
  };
  const Case cases[] = {
      {{-0.5f, -0.5f}, {-1, -1}}, {{0, 0}, {0, 0}},    {{9.99f, 10}, {0, 1}},
      {{-10, -10.01f}, {-1, -2}}, {{55, -3}, {5, -1}},
  };
  for (const Case& c : cases) EXPECT_EQ(MapManager::WorldCoordToChunkCoord(c.world), c.chunk);
  EXPECT_EQ(MapManager::Modulo(-1, 5), 4);
  EXPECT_EQ(MapManager::Modulo(-5, 5), 0);
  EXPECT_EQ(MapManager::Modulo(7, 5), 2);
}

class MapManagerTest : public testing_support::TestWorld {
 protected:
  void SetUp() override {
    hero_ = &scene().CreateObject("Hero");
    hero_->AddBehaviour<game::EnemyTarget>();
    for (const char* name : {"ChunkA", "ChunkB", "ChunkC"}) {
      auto t = std::make_unique<engine::SceneObject>(name);
      templates_.emplace_back(&scene().AddTemplate(std::move(t)));
    }
    auto& holder = scene().CreateObject("Map");
    holder.SetActive(false);  // fields first, as the scene data would set them
    map_ = &holder.AddBehaviour<MapManager>();
    map_->tileChunkTemplates = templates_;
    holder.SetActive(true);
  }
  std::vector<ChunkCoord> LiveChunks() {
    std::vector<ChunkCoord> out;
    for (auto& c : map_->ActiveTileChunkList())
      if (c && !c->IsDestroyPending())
        out.push_back(MapManager::WorldCoordToChunkCoord(c->Position().xy()));
    return out;
  }
  engine::SceneObject* hero_ = nullptr;
  MapManager* map_ = nullptr;
  std::vector<engine::Ref<engine::SceneObject>> templates_;
};

TEST_F(MapManagerTest, TemplatesRepeatWithTheGridPeriodAndTheOriginUsesTheFirst) {
  EXPECT_EQ(map_->GetChunkIdAt(0, 0), 0);
  EXPECT_EQ(map_->GetChunkIdAt(5, 0), 0);
  EXPECT_EQ(map_->GetChunkIdAt(-5, 10), 0);
  int id = map_->GetChunkIdAt(2, -1);
  EXPECT_EQ(map_->GetChunkIdAt(7, 4), id);
  EXPECT_EQ(map_->GetChunkIdAt(-3, -6), id);
}

TEST_F(MapManagerTest, ChunksAreMadeAroundTheHeroAndReleasedOnlyWhenFar) {
  Frames(1);
  // R = 1: the hero's own chunk and the ones at x - 1, y - 1 and both.
  auto live = LiveChunks();
  EXPECT_EQ(live.size(), 4u);
  for (ChunkCoord c : {ChunkCoord{0, 0}, ChunkCoord{-1, 0}, ChunkCoord{0, -1}, ChunkCoord{-1, -1}})
    EXPECT_NE(std::find(live.begin(), live.end(), c), live.end());
  EXPECT_EQ(scene().Find("Map")->ChildCount(), 4u) << "chunks live under the manager";
  EXPECT_EQ(scene().Find("Map")->Child(0).Name().find("Chunk"), 0u);

  hero_->SetPosition({15, 5});  // one chunk to the right
  Frames(1);
  live = LiveChunks();
  // (-1, *) is now 2 away: released; (0, *) stays; (1, 0), (1, -1) are new.
  EXPECT_EQ(live.size(), 4u);
  for (ChunkCoord c : {ChunkCoord{0, 0}, ChunkCoord{0, -1}, ChunkCoord{1, 0}, ChunkCoord{1, -1}})
    EXPECT_NE(std::find(live.begin(), live.end(), c), live.end());
  Frames(1);
  EXPECT_EQ(scene().Find("Map")->ChildCount(), 4u) << "the released chunks are destroyed";
}

TEST_F(MapManagerTest, ARevisitedPositionGetsTheSameTemplateAgain) {
  Frames(1);  // the hero starts at its start position first
  hero_->SetPosition({23, 23});
  Frames(1);
  int id = map_->GetChunkIdAt(2, 2);
  auto* chunk = map_->GetChunkAt(2, 2);
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->Name(), templates_[id]->Name() + "(Clone)");
  hero_->SetPosition({-40, -40});
  Frames(2);
  EXPECT_EQ(map_->GetChunkAt(2, 2), nullptr);
  hero_->SetPosition({23, 23});
  Frames(1);
  EXPECT_EQ(map_->GetChunkAt(2, 2)->Name(), templates_[id]->Name() + "(Clone)");
}

// Crossing chunk borders, every frame has a live chunk at every position of the block around the
// hero: a chunk released in the frame never keeps the cell of the one that replaces it.
TEST_F(MapManagerTest, NoFrameOfAWalkInAnyDirectionMissesAChunk) {
  for (engine::Vec2 direction :
       {engine::Vec2{-1, 0}, engine::Vec2{0, -1}, engine::Vec2{1, 0}, engine::Vec2{0, 1}}) {
    SCOPED_TRACE(testing::Message() << "walking " << direction.x << "," << direction.y);
    auto& holder = *scene().Find("Map");
    scene().Destroy(holder);
    Frames(1);
    auto& fresh = scene().CreateObject("Map");
    fresh.SetActive(false);
    map_ = &fresh.AddBehaviour<MapManager>();
    map_->tileChunkTemplates = templates_;
    map_->chunkSpawnRadius = map_->chunkDespawnRadius = 2;
    fresh.SetActive(true);
    hero_->SetPosition({5, 5, 0});
    for (int frame = 0; frame < 160; ++frame) {  // 2.5 units a frame: 40 chunk borders
      hero_->SetPosition(hero_->Position() + engine::Vec3{direction.x, direction.y, 0} * 2.5f);
      Frames(1);
      const ChunkCoord p = MapManager::WorldCoordToChunkCoord(hero_->Position().xy());
      int missing = 0;
      for (int x = p.x - 2; x < p.x + 2; ++x)
        for (int y = p.y - 2; y < p.y + 2; ++y) {
          engine::SceneObject* chunk = map_->GetChunkAt(x, y);
          missing += !chunk || !(MapManager::WorldCoordToChunkCoord(chunk->Position().xy()) ==
                                 ChunkCoord{x, y});
        }
      ASSERT_EQ(missing, 0) << "frame " << frame;
    }
  }
}

}  // namespace
