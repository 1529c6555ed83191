// The app's remembered parts of targets answer as a fresh lookup would: a part destroyed since
// is none (or the one that took its place), and a new scene's targets are looked up anew.
#include "app/report/TargetParts.h"

#include <gtest/gtest.h>

#include "engine/physics/Colliders.h"
#include "tests/support/QuietField.h"

namespace {

const engine::CircleCollider* BodyOf(const engine::SceneObject& object) {
  return object.GetBehaviourInChildren<engine::CircleCollider>();
}

class TargetPartsTest : public testing_support::QuietField {};

TEST_F(TargetPartsTest, APartDestroyedSinceOrANewScenesTargetIsLookedUpAgain) {
  app::TargetParts<engine::CircleCollider> bodies(BodyOf);
  engine::SceneObject& foe = Foe({3, 0, 0});
  const game::Targettable& target = *foe.GetBehaviour<game::Targettable>();
  engine::SceneObject& body = foe.Child(0);
  EXPECT_EQ(bodies.Of(target), body.GetBehaviour<engine::CircleCollider>());

  scene().Destroy(*body.GetBehaviour<engine::CircleCollider>());
  Frames(1);
  EXPECT_EQ(bodies.Of(target), nullptr);
  const engine::CircleCollider& replacement = body.AddBehaviour<engine::CircleCollider>();
  EXPECT_EQ(bodies.Of(target), &replacement);

  Load("MainScene");
  Frames(1);
  engine::SceneObject& next = Foe({3, 0, 0});
  EXPECT_EQ(bodies.Of(*next.GetBehaviour<game::Targettable>()), BodyOf(next));
}

}  // namespace
