// Scene objects: Refs, transforms, lookups and cloning.
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace {

// Carries a number that tells one instance from another. The tests below build small trees by
// hand, attach Markers and other behaviours, and check which instance a lookup finds, what a clone
// carries over, where transforms place objects, and how runaway cloning is stopped.
class Marker : public engine::Behaviour {
 public:
  int value = 0;
};
// A second type without data, so that a lookup by type can be seen to pass over Markers.
class Other : public engine::Behaviour {};

// A behaviour with references into its own tree and out of it, as templates have.
class Linked : public engine::Behaviour {
 public:
  // counter is not described here, so it is no named field for scene data, yet a clone must still
  // copy it.
  static void Describe(engine::KindBuilder<Linked>& k) {
    k.Field("Inside", &Linked::Inside)
        .Field("Outside", &Linked::Outside)
        .Field("InsideMarker", &Linked::InsideMarker)
        .Field("Speed", &Linked::Speed);
  }
  engine::Ref<engine::SceneObject> Inside, Outside;
  engine::Ref<Marker> InsideMarker;
  float Speed = 1;
  int counter = 0;
};

// Clones its own object twice, beside it, as it starts: code no scene data shows, doubling
// every frame.
class Replicator : public engine::Behaviour {
 public:
  void OnStart() override {
    // Copies made here start in a later frame, so each frame doubles the last: one seed makes 2,
    // those make 4, then 8.
    for (int i = 0; i < 2; ++i) Object().GetScene()->Clone(Object(), {}, Object().Parent());
  }
};

// Clones its own object as it is created, inside the clone call that made it.
class EagerReplicator : public engine::Behaviour {
 public:
  // The copy's own OnCreated runs before this Clone returns and clones again, so without a bound
  // the calls would nest until the stack ran out.
  void OnCreated() override { Object().GetScene()->Clone(Object(), {}, Object().Parent()); }
};

class SceneObjectTest : public testing_support::TestWorld {
 protected:
  SceneObjectTest() { engine::KindRegistry::Global().Register<Linked>("Linked"); }
};

TEST_F(SceneObjectTest, RefReadsAsNoneOnceItsTargetIsDestroyedAndSlotsAreReused) {
  auto& a = scene().CreateObject("A");
  engine::Ref<engine::SceneObject> ref = &a;
  engine::Ref<Marker> marker = &a.AddBehaviour<Marker>();
  scene().Destroy(a);
  // Destroy waits for the end of the frame, so a frame must run before the Refs read as none.
  Frames(1);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_TRUE(marker == nullptr);
  auto& b = scene().CreateObject("B");  // likely reuses the slot: the old Ref must stay none
  EXPECT_FALSE(ref);
  EXPECT_TRUE(engine::Ref<engine::SceneObject>(&b));
}

TEST_F(SceneObjectTest, WorldAndLocalTransformsCompose) {
  auto& parent = scene().CreateObject("P");
  parent.SetPosition({10, 0});
  parent.SetRotation(90);
  parent.SetLocalScale({2, 2, 1});
  auto& child = scene().CreateObject("C", &parent);
  child.SetLocalPosition({1, 0});
  // Scale comes first, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90 degrees
  // to (0, 2) and moves to (10, 2).
  EXPECT_NEAR(child.Position().x, 10, 1e-5);
  EXPECT_NEAR(child.Position().y, 2, 1e-5);
  EXPECT_FLOAT_EQ(child.Rotation(), 90);
  child.SetPosition({10, -4});
  // The same steps in reverse: (10, -4) less (10, 0) is (0, -4), turned back by 90 degrees (-4,
  // 0), halved (-2, 0).
  EXPECT_NEAR(child.LocalPosition().x, -2, 1e-5);
  EXPECT_NEAR(child.LocalPosition().y, 0, 1e-5);
  // Re-parenting keeps the world placement by default.
  child.SetParent(nullptr);
  EXPECT_NEAR(child.Position().y, -4, 1e-5);
  // With no parent left, the doubled size must move into the child's own scale: 1 * 2 = 2.
  EXPECT_NEAR(child.LocalScale().x, 2, 1e-5);
}

TEST_F(SceneObjectTest, LookupsFollowTheirSearchOrders) {
  auto& root = scene().CreateObject("Root");
  auto& a = scene().CreateObject("A", &root);
  auto& a1 = scene().CreateObject("A1", &a);
  auto& b = scene().CreateObject("B", &root);
  a1.AddBehaviour<Marker>().value = 11;
  b.AddBehaviour<Marker>().value = 2;
  root.AddBehaviour<Other>();
  EXPECT_EQ(root.GetBehaviourInChildren<Marker>()->value, 11) << "depth-first: A1 before B";
  EXPECT_EQ(a1.GetBehaviourInParent<Other>(), root.GetBehaviour<Other>());
  a.AddBehaviour<Marker>().value = 1;
  EXPECT_EQ(a1.GetBehaviourInParent<Marker>()->value, 11) << "the object itself first";
  EXPECT_EQ(root.GetBehaviourInChildren<Marker>()->value, 1) << "A before its child";

  // Parents come before their children, and a whole branch before the next sibling: A, A1, then B.
  std::vector<int> order;
  for (Marker* m : scene().FindAll<Marker>()) order.push_back(m->value);
  EXPECT_EQ(order, (std::vector<int>{1, 11, 2}));

  a.SetActive(false);
  EXPECT_EQ(scene().Find("A1"), nullptr) << "finding by name sees active objects only";
  EXPECT_EQ(scene().Find("B"), &b);
  // Only B's Marker remains, since A1 is inactive through its parent.
  EXPECT_EQ(scene().FindAll<Marker>().size(), 1u);
}

TEST_F(SceneObjectTest, CloneCopiesTheWholeTreeAndRepointsInnerReferences) {
  auto& outside = scene().CreateObject("World");
  auto owned = std::make_unique<engine::SceneObject>("Foe");
  owned->SetTag("Enemy");
  engine::SceneObject& templ = scene().AddTemplate(std::move(owned));
  auto& body = scene().CreateObject("Body");
  // Passing false keeps the local placement instead of the world placement that the default keeps.
  body.SetParent(&templ, false);
  body.SetLocalPosition({0, 0.5f});
  Marker& bodyMarker = body.AddBehaviour<Marker>();
  bodyMarker.value = 7;
  Linked& linked = templ.AddBehaviour<Linked>();
  linked.Inside = &body;
  linked.InsideMarker = &bodyMarker;
  linked.Outside = &outside;
  linked.Speed = 4.5f;
  linked.counter = 3;

  auto& clone = scene().Clone(templ, {5, 6});
  EXPECT_EQ(clone.Name(), "Foe(Clone)");
  EXPECT_EQ(clone.Tag(), "Enemy");
  EXPECT_TRUE(clone.ActiveInHierarchy());
  EXPECT_FALSE(templ.ActiveInHierarchy()) << "templates stay outside the frame";
  ASSERT_EQ(clone.ChildCount(), 1u);
  engine::SceneObject& cloneBody = clone.Child(0);
  EXPECT_EQ(cloneBody.Name(), "Body") << "only the root is renamed";
  // The clone's y of 6 plus Body's local 0.5.
  EXPECT_FLOAT_EQ(cloneBody.Position().y, 6.5f);

  auto* copy = clone.GetBehaviour<Linked>();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &linked);
  EXPECT_FLOAT_EQ(copy->Speed, 4.5f);
  EXPECT_EQ(copy->counter, 3) << "current values, not only designer ones";
  EXPECT_EQ(copy->Inside.Get(), &cloneBody);
  EXPECT_EQ(copy->InsideMarker.Get(), cloneBody.GetBehaviour<Marker>());
  EXPECT_EQ(cloneBody.GetBehaviour<Marker>()->value, 7);
  EXPECT_EQ(copy->Outside.Get(), &outside) << "references out of the tree are kept";

  linked.Speed = 9;  // changing the template changes later clones only
  EXPECT_FLOAT_EQ(copy->Speed, 4.5f);
  EXPECT_FLOAT_EQ(scene().Clone(templ, {}).GetBehaviour<Linked>()->Speed, 9);
}

TEST_F(SceneObjectTest, CloneOfAnInactiveTemplateIsInactiveAndCreatedOnlyWhenActivated) {
  auto owned = std::make_unique<engine::SceneObject>("Gem");
  owned->SetActive(false);
  auto& templ = scene().AddTemplate(std::move(owned));
  templ.AddBehaviour<Marker>();
  // The template's own active flag was switched off before it was handed over, and the clone
  // copies that flag.
  auto& clone = scene().Clone(templ, {});
  EXPECT_FALSE(clone.ActiveSelf());
  EXPECT_EQ(scene().FindAll<Marker>().size(), 0u);
  clone.SetActive(true);
  EXPECT_EQ(scene().FindAll<Marker>().size(), 1u);
}

TEST_F(SceneObjectTest, RunawayCloningIsRefusedPastTheFrameBoundWithOneLogLine) {
  engine::LogCapture log;
  auto& holder = scene().CreateObject("Holder");
  scene().CreateObject("Seed", &holder).AddBehaviour<Replicator>();
  // Frame n asks for 2^n copies; the 17th asks for 131,072, past the bound, and the 18th for
  // twice what the 17th made.
  size_t mostMadeInAFrame = 0;
  for (int frame = 1; frame <= 18; ++frame) {
    // The table counts objects and behaviours alike, so each copy raises it by 2.
    const size_t live = engine::LivenessTable::LiveCount();
    Frames(1);
    mostMadeInAFrame = std::max(mostMadeInAFrame, engine::LivenessTable::LiveCount() - live);
  }
  // A copy is one object and one behaviour; a refusal's stand-in is one object more.
  EXPECT_LE(mostMadeInAFrame, 2 * engine::Scene::kMaxClonedPerFrame + 1);
  // The searched text stops before the closing quote of the name, so a copy of a copy with a
  // longer name matches too.
  size_t lines = 0;
  for (const std::string& line : log.Lines())
    lines += line.find("objects cloned in one frame; cloning \"Seed(Clone)") != std::string::npos;
  EXPECT_EQ(lines, 1u) << "one line, not one per refusal or per frame";
}

TEST_F(SceneObjectTest,
       CloningFromCreationCallsIsRefusedPastTheNestingBoundNotOverflowingTheStack) {
  engine::LogCapture log;
  auto& holder = scene().CreateObject("Holder");
  scene().CreateObject("Seed", &holder).AddBehaviour<EagerReplicator>();
  Frames(2);
  // The seed and its copies nested to the bound; the next one was refused.
  EXPECT_EQ(holder.ChildCount(), 1u + engine::Scene::kMaxCloneDepth);
  size_t lines = 0;
  for (const std::string& line : log.Lines())
    lines += line.find("clones nested") != std::string::npos;
  // Each copy asks for one clone, and only on creation, so the bound is met once and the second
  // frame adds nothing.
  EXPECT_EQ(lines, 1u);
}

}  // namespace
