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
      {{-0.5f, -0.5f}, {-1, -1}}, {{0, 0}, {0, 0}},      {{9.99f, 10}, {0, 1}},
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
      if (c && !c->IsDestroyPending()) out.push_back(MapManager::WorldCoordToChunkCoord(c->Position().xy()));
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

}  // namespace
