// Shattering sprites into pixel debris: which pixels become quads and how they are laid out,
// how the debris flies and lands, debris made while paused, and that the exit (unlike a
// restart) shatters and releases nothing, hidden objects included.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelArt.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TimeManager.h"
#include "game/effects/PixelDebris.h"
#include "game/effects/PixelExplosionOnDestroy.h"
#include "game/weapons/SpawnOnDestroy.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using game::PixelDebris;
using game::PixelExplosionOnDestroy;
using testing_support::CallRecorder;

// A w x h picture in the game's sprites, opaque but for the pixels (i, j) (counted from the
// bottom-left, as the shatter reads them) with i + j odd when `checker` is set.
const engine::Sprite& Picture(int w, int h, bool checker) {
  // The name is made from the size and the pattern, so equal arguments give one sprite; a new kind
  // of picture needs its own mark here, or it would be handed an older sprite.
  const std::string name =
      "shatter_" + std::to_string(w) + "x" + std::to_string(h) + (checker ? "_checker" : "");
  auto& library = engine::SpriteLibrary::Global();
  // The library is global and outlasts a test. The plain 32 x 32 picture is asked for by several
  // tests, and later calls must get the sprite already there.
  if (const engine::Sprite* known = library.Find(name)) return *known;
  engine::PixelArt art;
  art.width = w;
  art.height = h;
  for (int top = 0; top < h; ++top)
    for (int i = 0; i < w; ++i) {
      // Rows are pushed from the top, while j counts from the bottom: with h = 32, top 0 is j 31.
      // Counting j from the top would swap the clear and opaque pixels whenever h is even, and 12
      // quads instead of 13 would come out of the 32 x 32 checker.
      const int j = h - 1 - top;
      const bool clear = checker && (i + j) % 2 == 1;
      art.pixels.push_back(clear ? engine::Color32{} : engine::Color32{200, 120, 40, 255});
    }
  return *library.Add(name, art);
}

class PixelExplosionTest : public testing_support::TestWorld {
 protected:
  // A failed ASSERT leaves a test body at once, before its own Unpause; without this call the
  // pause would carry over into the next test.
  ~PixelExplosionTest() override { game::TimeManager::Unpause(); }

  // The scene: a "Pixel" container (the effects' holder of pieces) and a boss at (3, 4), scaled
  // (2, 1.1), whose child draws the picture, shattering into the game's own quad template.
  SceneObject& LoadBoss(const engine::Sprite& picture) {
    std::string error;
    // The scene finds the sprite by name, so the picture must be in the library before the load;
    // taking it as a reference from Picture sees to that. The sprite is on the child, so the boss
    // has to look below itself for something to shatter.
    const std::string text = R"({"name": "S", "objects": [{"name": "Pixel"},
        {"name": "Effects", "behaviours": [
          {"kind": "EffectManager", "fields": {"PixelHolder": {"object": "Pixel"}}}]},
        {"name": "Boss", "position": [3, 4], "scale": [2, 1.1], "behaviours": [
          {"kind": "PixelExplosionOnDestroy", "fields": {"QuadTemplate": {"template": "PixelQuad"}}}],
         "children": [{"name": "Body", "behaviours": [
          {"kind": "SpriteRenderer", "fields": {"Sprite": ")" +
                             picture.name + R"("}}]}]}]})";
    // An ASSERT cannot be used in a function that returns a value, so a bad scene is reported here
    // and the code runs on.
    EXPECT_TRUE(engine_.LoadSceneFromText("S", text, error)) << error;
    return *scene().Find("Boss");
  }
  // Destroys the boss; its pieces are there once the frame has ended.
  SceneObject& Shatter(SceneObject& boss) {
    // The boss reference is dead after this frame and must not be used again by the caller.
    scene().Destroy(boss);
    Frames(1);
    SceneObject& pixel = *scene().Find("Pixel");
    // Each load brings a new, empty "Pixel", so its one child is the container of this shatter and
    // not of an earlier case.
    EXPECT_EQ(pixel.ChildCount(), 1u);
    return pixel.Child(pixel.ChildCount() - 1);
  }
  // Quads destroy themselves, so they are held as Refs, which turn false when the object goes;
  // plain pointers would dangle.
  static std::vector<Ref<SceneObject>> Quads(const SceneObject& container) {
    std::vector<Ref<SceneObject>> quads;
    for (size_t k = 0; k < container.ChildCount(); ++k) quads.emplace_back(&container.Child(k));
    return quads;
  }
};

TEST_F(PixelExplosionTest, OnlyOpaquePixelsOfTheFirstSixthBecomeQuadsLaidOutOverTheObject) {
  struct Case {
    const char* what;
    int w, h;
    bool checker;
    size_t quads;
  };
  // The counts come from whole-number division by 6: 32 / 6 = 5 gives 5 x 5 = 25 quads, and 13 of
  // those 25 pixels have an even i + j. For 11 x 40 it is 1 x 6. A side of 5 gives 0, yet the
  // container is still made.
  const Case cases[] = {
      {"32 x 32, opaque: its first five columns and rows", 32, 32, false, 25},
      {"32 x 32, every other pixel clear", 32, 32, true, 13},
      {"11 x 40: one column of six", 11, 40, false, 6},
      {"5 wide: an empty container", 5, 32, false, 0},
      {"5 high: an empty container", 32, 5, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Sprite& picture = Picture(c.w, c.h, c.checker);
    SceneObject& container = Shatter(LoadBoss(picture));
    EXPECT_EQ(container.Position(), (Vec3{3, 4, 0}));
    // The height is the boss's 1.1 over 2.2, so 0.5. The z scale of 0 flattens the pieces: their
    // local z of -0.5 adds nothing to their depth in the world.
    EXPECT_EQ(container.LocalScale(), (Vec3{1, 1.1f / 2.2f, 0}));
    ASSERT_EQ(container.ChildCount(), c.quads);
    std::set<std::pair<int, int>> seen;
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
    for (const Ref<SceneObject>& ref : Quads(container)) {
      const SceneObject& quad = *ref;
      const auto& mesh = *quad.GetBehaviour<engine::MeshRenderer>();
      EXPECT_EQ(mesh.GetMaterial().MainTexture(), &picture);
      EXPECT_EQ(mesh.SortingLayer(), "Effects");
      const engine::Vec2 uv = mesh.UVs()[0];
      // All corners share one point of the texture, so a quad is drawn in the single colour of its
      // pixel.
      for (const engine::Vec2& corner : mesh.UVs()) EXPECT_EQ(corner, uv);
      // Undoes the mapping of pixel i to i / (w - 1): with w = 32, pixel 4 has u = 4 / 31, and
      // times 31 it rounds back to 4.
      const int i = static_cast<int>(std::lround(uv.x * (w - 1)));
      const int j = static_cast<int>(std::lround(uv.y * (h - 1)));
      EXPECT_LT(i, c.w / 6);
      EXPECT_LT(j, c.h / 6);
      EXPECT_GE(picture.GetPixel(i, j).a, 0.1f) << i << "," << j;
      EXPECT_TRUE(seen.emplace(i, j).second) << "one quad a pixel";
      // The width alone sets the size on all axes, even for the 11 x 40 picture. With w = 32 the
      // scale is 0.125 while neighbours are 1 / 32 = 0.03125 apart.
      EXPECT_EQ(quad.LocalScale(), (Vec3{4 / w, 4 / w, 4 / w}));
      // Pixel (0, 0) lies at (-0.5, -0.5); with w = 32, column 4 lies at 4 / 32 - 0.5 = -0.375.
      // The debris therefore starts in the lower left corner of the picture's square.
      EXPECT_EQ(quad.LocalPosition(), (Vec3{i / w - 0.5f, j / h - 0.5f, -0.5f}));
      // Each quad is given the boss's position as the centre of the burst, not its own place.
      EXPECT_EQ(quad.GetBehaviour<PixelDebris>()->ExplosionPoint, (engine::Vec2{3, 4}));
    }
  }
}

TEST_F(PixelExplosionTest, DebrisBurstsUpFallsOntoItsFloorWithoutSinkingAndGoesWithinItsLife) {
  SceneObject& container = Shatter(LoadBoss(Picture(32, 32, false)));
  const std::vector<Ref<SceneObject>> quads = Quads(container);
  std::vector<float> startY;
  for (const auto& q : quads) startY.push_back(q->Position().y);
  bool roseAboveItsStart = false, restedOnItsFloor = false;
  for (int frame = 1; frame <= 60; ++frame) {  // its first second: every quad still lives
    Frames(1);
    for (size_t k = 0; k < quads.size(); ++k) {
      ASSERT_TRUE(quads[k]) << "gone before its second was up";
      const PixelDebris& debris = *quads[k]->GetBehaviour<PixelDebris>();
      // Floors lie between 3.25 and 4.25, around the boss's y of 4. The quads start between 3.75
      // and 3.8125, so a floor may be above a quad's start and must hold it up from the first
      // frame on.
      EXPECT_GE(debris.FloorY, 4 - 0.75f);
      EXPECT_LE(debris.FloorY, 4 + 0.25f);
      const float y = quads[k]->Position().y;
      EXPECT_GE(y, debris.FloorY - 1e-4f) << "sank through its floor";
      // Both flags gather over all quads and frames: one quad that rises and one that rests are
      // enough.
      roseAboveItsStart |= y > startY[k] + 0.1f;
      restedOnItsFloor |= frame > 45 && std::fabs(y - debris.FloorY) < 1e-4f;
    }
  }
  EXPECT_TRUE(roseAboveItsStart);
  EXPECT_TRUE(restedOnItsFloor);
  // Sixty frames and these 31 make 91, or about 1.517 s; the frame beyond 90 keeps rounding in the
  // summed frame times from deciding the result.
  Frames(31);  // past 1.5 s
  for (const auto& q : quads) EXPECT_FALSE(q) << "outlived 1.5 s";
  EXPECT_TRUE(scene().Find("Pixel")->Child(0).IsAlive()) << "the container stays";
}

TEST_F(PixelExplosionTest, DebrisMadeWhilePausedLiesAtHeightZeroAndGoesOnTheFirstFrameAfter) {
  SceneObject& boss = LoadBoss(Picture(32, 32, false));
  Frames(1);
  game::TimeManager::Pause();
  const std::vector<Ref<SceneObject>> quads = Quads(Shatter(boss));
  ASSERT_FALSE(quads.empty());
  Frames(3);  // set-up skipped, then paused frames
  for (const auto& q : quads) {
    ASSERT_TRUE(q);
    const PixelDebris& debris = *q->GetBehaviour<PixelDebris>();
    // This is height zero in the world, not in the container, which stands at y = 4.
    EXPECT_EQ(q->Position().y, 0);
    EXPECT_EQ(debris.velocity, (engine::Vec2{0, 0}));
    EXPECT_EQ(debris.lifespan, 0);
  }
  game::TimeManager::Unpause();
  // The lifespan is still 0, so the first unpaused frame already uses it up.
  Frames(1);
  for (const auto& q : quads) EXPECT_FALSE(q);
}

// The exit shatters and releases nothing, on shown and hidden objects alike; a restart (a
// scene load) does both.
TEST_F(PixelExplosionTest, TheExitShattersAndReleasesNothingARestartDoes) {
  const engine::Sprite& picture = Picture(12, 12, false);  // four quads
  // Quitting has to come last, since the second pass needs a running engine to build its objects
  // in the scene that the restart loaded.
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "the application quits" : "a restart");
    auto piece = std::make_unique<SceneObject>("Piece");
    // The recorder logs under its object's name, so each clone of this template adds one
    // "Piece(Clone).created" to the shared list.
    piece->AddBehaviour<CallRecorder>();
    SceneObject& templ = scene().AddTemplate(std::move(piece));
    for (const char* name : {"Shown", "Hidden"}) {
      SceneObject& o = scene().CreateObject(name);
      o.AddBehaviour<engine::SpriteRenderer>().SetSprite(&picture);
      o.AddBehaviour<PixelExplosionOnDestroy>().QuadTemplate = &templ;
      o.AddBehaviour<game::SpawnOnDestroy>().Spawns = {Ref<SceneObject>(&templ)};
    }
    // Both objects run a frame while active, so "Hidden" is one that has been in play and was then
    // switched off.
    Frames(1);
    scene().Find("Hidden")->SetActive(false);
    CallRecorder::Calls().clear();
    if (quit) {
      engine_.Quit();
    } else {
      std::string error;
      ASSERT_TRUE(engine_.LoadSceneFromText("Next", R"({"name": "Next", "objects": []})", error));
    }
    const auto& calls = CallRecorder::Calls();
    const auto made = std::count(calls.begin(), calls.end(), "Piece(Clone).created");
    // Each of the two objects gives 4 quads (12 / 6 = 2 each way) and 1 spawned piece, so 10 in
    // all. Quads and spawns use the same template, so one name counts both.
    EXPECT_EQ(made, quit ? 0 : 2 * (4 + 1));
  }
}

}  // namespace
