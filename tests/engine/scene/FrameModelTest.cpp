// The frame model: call order at scene load, for clones, for destruction and (de)activation.
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace {

using testing_support::CallRecorder;
using testing_support::IndexOf;

// Checks when behaviours are told of creation, enabling, start, frames, disabling, destruction and
// quitting. The tests build objects carrying a CallRecorder, change them or run frames, and
// compare the recorded "Name.call" strings as an exact list or by their positions. The list is
// static and outlives the fixture, so the constructor empties it, and tests empty it again just
// before a step they examine on its own.
class FrameModelTest : public testing_support::TestWorld {
 protected:
  FrameModelTest() {
    CallRecorder::Register();
    CallRecorder::Calls().clear();
  }
  std::vector<std::string>& calls() { return CallRecorder::Calls(); }
  engine::SceneObject& Recorded(const std::string& name, engine::SceneObject* parent = nullptr) {
    auto& o = scene().CreateObject(name, parent);
    o.AddBehaviour<CallRecorder>();
    return o;
  }
};

TEST_F(FrameModelTest, FreshSceneCreatesAllThenStartsAllThenRunsFrames) {
  std::string error;
  bool loaded = engine_.LoadSceneFromText("T", R"({"name": "T", "objects": [
      {"name": "A", "behaviours": [{"kind": "CallRecorder"}],
       "children": [{"name": "A1", "behaviours": [{"kind": "CallRecorder"}]}]},
      {"name": "B", "behaviours": [{"kind": "CallRecorder"}]}]})",
                                          error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(calls().size(), 6u);  // created + enabled for each, nothing else yet
  Frames(1);
  // The latest created call is compared with the earliest start, and the latest start with the
  // earliest frame call, so the phases may not overlap while the order among A, A1 and B stays
  // open. IndexOf gives -1 for a missing call, which as a minimum fails the comparison.
  int lastCreated = std::max({IndexOf(calls(), "A.created"), IndexOf(calls(), "A1.created"),
                              IndexOf(calls(), "B.created")});
  int firstStart = std::min(
      {IndexOf(calls(), "A.start"), IndexOf(calls(), "A1.start"), IndexOf(calls(), "B.start")});
  int lastStart = std::max(
      {IndexOf(calls(), "A.start"), IndexOf(calls(), "A1.start"), IndexOf(calls(), "B.start")});
  int firstFrame = std::min(
      {IndexOf(calls(), "A.frame"), IndexOf(calls(), "A1.frame"), IndexOf(calls(), "B.frame")});
  EXPECT_LT(lastCreated, firstStart);
  EXPECT_LT(lastStart, firstFrame);
  EXPECT_LT(IndexOf(calls(), "A.created"), IndexOf(calls(), "A.enabled"));
}

// Clones during play: created and enabled inside the clone call, started in a later frame, just
// before their first frame call.
class Cloner : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> source;
  bool done = false;
  void OnFrame() override {
    // The first frame runs before the test sets the source, so an unset source must leave done
    // false, or the clone would never be made.
    if (done || !source) return;
    done = true;
    auto& c = Object().GetScene()->Clone(*source, {1, 2});
    // Marks the moment the clone call returned: whatever is listed before this entry happened
    // inside the call.
    CallRecorder::Calls().push_back("cloned " + c.Name());
  }
};

TEST_F(FrameModelTest, CloneDuringPlayIsCreatedAtOnceAndStartedNextFrame) {
  auto owned = std::make_unique<engine::SceneObject>("Foe");
  owned->AddBehaviour<CallRecorder>();
  auto& source = scene().AddTemplate(std::move(owned));
  auto& cloner = scene().CreateObject("Cloner").AddBehaviour<Cloner>();
  // Runs the cloner once with no source, so that its own start is over before the frame under
  // test.
  Frames(1);
  calls().clear();
  cloner.source = &source;
  Frames(1);  // the clone is made in this frame's per-frame pass
  ASSERT_EQ(calls(), (std::vector<std::string>{"Foe(Clone).created", "Foe(Clone).enabled",
                                               "cloned Foe(Clone)"}));
  Frames(1);
  // The three calls from the cloning frame are still listed, so start and frame take positions 3
  // and 4.
  EXPECT_EQ(calls().size(), 5u);
  EXPECT_EQ(calls()[3], "Foe(Clone).start");
  EXPECT_EQ(calls()[4], "Foe(Clone).frame");
}

TEST_F(FrameModelTest, DestroyTakesEffectAtEndOfFrameDisablingAllBeforeDestroyingAny) {
  auto& a = Recorded("A");
  // A1 is never passed to Destroy; it must go because its parent goes.
  Recorded("A1", &a);
  auto& b = Recorded("B");
  // Refs turn to none once their objects are gone, so they can still be asked after the second
  // Frames, when a and b no longer name live objects.
  engine::Ref<engine::SceneObject> ra = &a, rb = &b;
  Frames(1);
  calls().clear();
  scene().Destroy(a);
  scene().Destroy(b);
  EXPECT_TRUE(ra) << "still present until the end of the frame";
  EXPECT_EQ(scene().Find("A"), &a);
  Frames(1);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  EXPECT_EQ(scene().Find("A"), nullptr);
  int lastDisabled = std::max({IndexOf(calls(), "A.disabled"), IndexOf(calls(), "A1.disabled"),
                               IndexOf(calls(), "B.disabled")});
  int firstDestroyed = std::min({IndexOf(calls(), "A.destroyed"), IndexOf(calls(), "A1.destroyed"),
                                 IndexOf(calls(), "B.destroyed")});
  // A missing A1 call would give -1 and vanish in the maximum above, so it is checked by itself.
  EXPECT_GE(IndexOf(calls(), "A1.disabled"), 0);
  EXPECT_LT(lastDisabled, firstDestroyed);
  EXPECT_GE(IndexOf(calls(), "A.frame"), 0) << "the frame still ran for A before it went";
  EXPECT_LT(IndexOf(calls(), "A.frame"), IndexOf(calls(), "A.disabled"));
}

TEST_F(FrameModelTest, DeactivationSendsDisabledOnceAndActivationEnabledAtOnce) {
  auto& parent = Recorded("P");
  auto& child = Recorded("C", &parent);
  Frames(1);
  calls().clear();
  child.SetActive(false);
  parent.SetActive(false);  // the child is already inactive: no second disabled call
  EXPECT_EQ(calls(), (std::vector<std::string>{"C.disabled", "P.disabled"}));
  calls().clear();
  // The child's own flag is still off, so waking the parent reaches P alone.
  parent.SetActive(true);
  EXPECT_EQ(calls(), (std::vector<std::string>{"P.enabled"}));
  EXPECT_FALSE(child.ActiveInHierarchy());
  child.SetActive(true);
  EXPECT_EQ(calls().back(), "C.enabled");
  Frames(1);
  EXPECT_EQ(IndexOf(calls(), "C.start"), -1) << "started once only";
}

TEST_F(FrameModelTest, ObjectCreatedInactiveIsCreatedWhenFirstActivated) {
  auto& o = scene().CreateObject("Late");
  // The object must be switched off before the behaviour is added, or nothing would hold back its
  // created call.
  o.SetActive(false);
  o.AddBehaviour<CallRecorder>();
  EXPECT_TRUE(calls().empty());
  o.SetActive(true);
  EXPECT_EQ(calls(), (std::vector<std::string>{"Late.created", "Late.enabled"}));
}

TEST_F(FrameModelTest, DisabledBehaviourGetsNoFrameCalls) {
  auto& o = Recorded("O");
  auto* b = o.GetBehaviour<CallRecorder>();
  Frames(1);
  b->SetEnabled(false);
  calls().clear();
  Frames(3);
  EXPECT_TRUE(calls().empty());
  b->SetEnabled(true);
  Frames(1);
  // O.start is absent because the first frame already started it, and switching back on does not
  // repeat that.
  EXPECT_EQ(calls(), (std::vector<std::string>{"O.enabled", "O.frame"}));
}

TEST_F(FrameModelTest, ApplicationQuitComesBeforeTheExitDestroysObjects) {
  Recorded("O");
  Frames(1);
  calls().clear();
  engine_.Quit();
  EXPECT_EQ(calls(), (std::vector<std::string>{"O.quit", "O.disabled", "O.destroyed"}));
}

TEST_F(FrameModelTest, ApplicationQuitReachesHiddenObjectsAndSwitchedOffBehavioursNotTemplates) {
  Recorded("Shown");
  auto& hidden = Recorded("Hidden");
  // The inner call runs first and makes HiddenParent, whose address then serves as the parent.
  Recorded("UnderHidden", &Recorded("HiddenParent"));
  auto& off = Recorded("Off");
  auto templ = std::make_unique<engine::SceneObject>("Template");
  templ->AddBehaviour<CallRecorder>();
  scene().AddTemplate(std::move(templ));
  Frames(1);
  hidden.SetActive(false);
  scene().Find("HiddenParent")->SetActive(false);
  off.GetBehaviour<CallRecorder>()->SetEnabled(false);
  calls().clear();
  engine_.Quit();
  for (const char* name : {"Shown", "Hidden", "HiddenParent", "UnderHidden", "Off"}) {
    // A missing quit fails the first check; a missing destroyed call gives -1 and fails the
    // second, since a recorded quit is at least 0.
    const int quit = IndexOf(calls(), std::string(name) + ".quit");
    EXPECT_GE(quit, 0) << name << " was not told of the quit";
    EXPECT_LT(quit, IndexOf(calls(), std::string(name) + ".destroyed")) << name;
  }
  EXPECT_EQ(IndexOf(calls(), "Template.quit"), -1);
}

}  // namespace
