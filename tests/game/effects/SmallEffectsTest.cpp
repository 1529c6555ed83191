// The small effect behaviours, from scene data: spin, timed destruction, the arrow's wiggle,
// mesh sorting, the texture scroll, and what an object releases when it is destroyed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "game/core/TimeManager.h"
#include "game/effects/AnimatedUVs.h"
#include "game/weapons/SpawnOnDestroy.h"
#include "game/weapons/WeaponKinds.h"
#include "game/weapons/WeaponProjectile.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using testing_support::kFrame;

class SmallEffectsTest : public testing_support::TestWorld {
 protected:
  // Some tests here end while paused, and the pause does not belong to the scene, so it has to be
  // lifted before the next test.
  ~SmallEffectsTest() override { game::TimeManager::Unpause(); }
  // One object "O" with these behaviours (JSON list items).
  SceneObject& LoadObject(const std::string& behaviours) {
    // The text is pasted in as it stands, so several behaviours need commas between them.
    std::string error;
    const std::string text =
        R"({"name": "S", "objects": [{"name": "O", "behaviours": [)" + behaviours + "]}]}";
    EXPECT_TRUE(engine_.LoadSceneFromText("S", text, error)) << error;
    return *scene().Find("O");
  }
};

TEST_F(SmallEffectsTest, RotateTurnsFiveDegreesAFrameAtItsDefaultSpeedAndNotWhilePaused) {
  SceneObject& o = LoadObject(R"({"kind": "Rotate"})");
  Frames(1);  // its start; frame time 1/60 s
  // Five degrees in 1/60 s is a speed of 300 degrees a second.
  EXPECT_NEAR(o.LocalRotation(), 5, 1e-4f);
  game::TimeManager::Pause();
  Frames(10);
  EXPECT_NEAR(o.LocalRotation(), 5, 1e-4f);
}

TEST_F(SmallEffectsTest, DestroyAfterGoesWhenItsLifespanRunsOutCountingOnlyUnpausedTime) {
  struct Case {
    float lifespan;
    int pausedFrames, framesAlive;  // frames run before the one that destroys it
  };
  // At 60 frames a second 0.49 s is 29.4 frames: alive after 29, gone in the 30th. A lifespan of
  // 0.5 would fall right on a frame, where rounding decides. Zero and negative lifespans go in the
  // first frame, and 20 paused frames leave the 29 unchanged.
  const Case cases[] = {{0, 0, 0}, {-1, 0, 0}, {0.49f, 0, 29}, {0.49f, 20, 29}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lifespan);
    engine::Ref<SceneObject> o = &LoadObject(R"({"kind": "DestroyAfter", "fields": {"Lifespan": )" +
                                             std::to_string(c.lifespan) + "}}");
    // The pause begins before the object's first frame, so its start while paused must not use up
    // any life either.
    game::TimeManager::Pause();
    Frames(c.pausedFrames);
    game::TimeManager::Unpause();
    Frames(c.framesAlive);
    EXPECT_TRUE(o) << "went too soon";
    Frames(1);
    EXPECT_FALSE(o) << "outlived its lifespan";
  }
}

TEST_F(SmallEffectsTest, TheArrowSwingsAboutMinusPointThreeAndStandsStillWhilePaused) {
  SceneObject& arrow = LoadObject(R"({"kind": "ArrowWiggle"})");
  Frames(6);  // t = 0.1 s
  // At 0.1 s the sine's argument is 1, which fits ten radians a second. The swing is at most 1/14,
  // about 0.071, to either side; here x is 0.841 / 14 - 0.3, about -0.24.
  EXPECT_NEAR(arrow.LocalPosition().x, std::sin(1.0f) / 14 - 0.3f, 1e-5f);
  EXPECT_EQ(arrow.LocalPosition().y, 0);
  game::TimeManager::Pause();
  Frames(5);
  EXPECT_NEAR(arrow.LocalPosition().x, std::sin(1.0f) / 14 - 0.3f, 1e-5f);
}

TEST_F(SmallEffectsTest, TheMeshRendererTakesItsSortingBeforeTheFirstFrame) {
  SceneObject& o = LoadObject(R"({"kind": "MeshRenderer"}, {"kind": "SortingLayerInMeshRenderer",
      "fields": {"sortingLayerName": "Effects", "sortingOrder": 7}})");
  Frames(1);
  const auto& mesh = *o.GetBehaviour<engine::MeshRenderer>();
  EXPECT_EQ(mesh.SortingLayer(), "Effects");
  EXPECT_EQ(mesh.OrderInLayer(), 7);
}

// Writes its own offset into the material every frame: the scroll, coming after every frame
// call, has the last word.
class OffsetWriter : public engine::Behaviour {
 public:
  void OnFrame() override {
    if (auto* mesh = GetBehaviour<engine::MeshRenderer>())
      mesh->GetMaterial().SetTextureOffset("_MainTex", {9, 9});
  }
};

TEST_F(SmallEffectsTest, TheScrollOffsetsTheTextureAfterEveryFrameCallWhileTheRendererIsOn) {
  SceneObject& o = LoadObject(
      R"({"kind": "MeshRenderer"}, {"kind": "AnimatedUVs", "fields": {"uvAnimationRate": [2, -1]}})");
  // The writer is added behind the scroll in the object's list. A scroll that wrote in the
  // ordinary frame call would be covered by (9, 9), so the checks below pass only if it writes in
  // a later step.
  o.AddBehaviour<OffsetWriter>();
  auto& mesh = *o.GetBehaviour<engine::MeshRenderer>();
  const auto& scroll = *o.GetBehaviour<game::AnimatedUVs>();
  EXPECT_EQ(scroll.textureName, "_MainTex");
  Frames(30);
  const Vec2 half{1, -0.5f};  // half a second at (2, -1) a second
  EXPECT_NEAR(scroll.uvOffset.x, half.x, 1e-4f);
  EXPECT_NEAR(mesh.GetMaterial().GetTextureOffset("_MainTex").x, half.x, 1e-4f);
  EXPECT_NEAR(mesh.GetMaterial().GetTextureOffset("_MainTex").y, half.y, 1e-4f);

  // The scroll's own count goes on to 60 frames, a full second, so x reaches 2. The material shows
  // (9, 9) because the writer still finds the switched-off renderer and nothing writes over it
  // afterwards.
  mesh.SetEnabled(false);
  Frames(30);
  EXPECT_NEAR(scroll.uvOffset.x, 2, 1e-4f) << "the offset runs on";
  EXPECT_EQ(mesh.GetMaterial().GetTextureOffset("_MainTex"), (Vec2{9, 9}))
      << "a switched-off renderer is left alone";
}

TEST_F(SmallEffectsTest, ADestroyedProjectileReleasesItsSpawnsFlyingOnAsItFlew) {
  SceneObject& o = LoadObject(
      R"({"kind": "WeaponProjectile", "fields": {"Velocity": [3, -1], "Damage": 7, "NumHits": 2,
          "FacesVelocity": true}},
         {"kind": "SpawnOnDestroy", "fields": {"Spawns": [{"template": "Sword"}, {"template": "Sword"},
          {"template": "BlueGem"}]}})");
  // Place and scale differ from the defaults, so a clone that merely kept its template's values
  // would fail the checks below.
  o.SetPosition({2, 5, 0});
  o.SetLocalScale({1.5f, 1.5f, 1});
  Frames(1);
  scene().Destroy(o);
  // The destruction takes effect in this frame, and the clones are looked at before they have a
  // frame of their own to fly in.
  Frames(1);
  int released = 0;
  for (size_t k = 0; k < scene().RootCount(); ++k) {
    SceneObject& clone = scene().Root(k);
    // The clones are roots of the scene, among other objects, and can be told apart only by their
    // names.
    if (clone.Name() != "Sword(Clone)" && clone.Name() != "BlueGem(Clone)") continue;
    ++released;
    EXPECT_EQ(clone.Position().xy(), (Vec2{2, 5}));
    // The Sword clones carry a projectile and take over the flight values; the gem has none and
    // must keep its own scale.
    if (const auto* p = clone.GetBehaviour<game::WeaponProjectile>()) {
      EXPECT_EQ(p->Velocity, (Vec2{3, -1}));
      EXPECT_EQ(p->Damage, 7);
      EXPECT_EQ(p->NumHits, 2);
      EXPECT_TRUE(p->FacesVelocity);
      EXPECT_EQ(clone.LocalScale(), (engine::Vec3{1.5f, 1.5f, 1}));
      // The kind must stay the template's and not be copied with the rest, because the object
      // released here was never given the Sword's kind.
      EXPECT_EQ(p->kind, game::WeaponKindNamed("Sword")) << "it goes back to the Sword's pool";
    } else {
      EXPECT_EQ(clone.LocalScale(), (engine::Vec3{1, 1, 1})) << "only projectiles take the scale";
    }
  }
  // The checks in the loop would pass if no clone were found; the count rules that out and shows
  // that the repeated Sword entry is not merged into one.
  EXPECT_EQ(released, 3) << "one clone for each entry";
}

}  // namespace
