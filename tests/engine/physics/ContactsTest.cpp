// Contacts: kinds and order of the calls, who receives them, and handlers that destroy parties.
#include <algorithm>

#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

class PhysicsContactsTest : public PhysicsTestWorld {};

TEST_F(PhysicsContactsTest, ARunThroughATriggerIntoAWallHearsEveryCallInOrder) {
  auto& ball = Object("Ball", {0, 0});
  Body(ball);
  auto& ballShape = Circle(ball, 0.5f);
  Log(ball);
  ball.AddBehaviour<Pusher>().velocity = {5, 0};
  auto& zone = Object("Zone", {2, 0});
  Box(zone, {1, 1}, /*trigger=*/true);
  Log(zone);
  auto& wall = Object("Wall", {6, 0});
  auto& wallShape = Box(wall, {1, 4});
  auto& wallLog = Log(wall);

  Frames(90);  // 75 steps; the wall's face (x 5.5) is reached after about 50

  EXPECT_EQ(Folded(ContactLog::Of("Ball")),
            (Lines{"TriggerBegin:Zone", "TriggerEnd:Zone", "SolidBegin:Wall", "SolidStay:Wall"}));
  EXPECT_EQ(ContactLog::Of("Zone"), (Lines{"TriggerBegin:Ball", "TriggerEnd:Ball"}));
  const Lines wallCalls = ContactLog::Of("Wall");
  ASSERT_GE(wallCalls.size(), 2u);
  EXPECT_EQ(wallCalls[0], "SolidBegin:Ball");
  // One stay per step while touching, from the step of the begin on.
  const auto stays = std::count(wallCalls.begin(), wallCalls.end(), "SolidStay:Ball");
  EXPECT_EQ(static_cast<uint64_t>(stays), engine_.PhysicsStepsRun() - wallLog.solidBeginStep);
  EXPECT_GT(stays, 10);

  EXPECT_NEAR(ball.Position().x, 5.0f, 0.05f) << "pressed against the wall, not through it";
  EXPECT_EQ(wallLog.last.collider.Get(), &wallShape);
  EXPECT_EQ(wallLog.last.otherCollider.Get(), &ballShape);
  EXPECT_EQ(wallLog.last.otherBodyObject.Get(), &ball);
  ASSERT_TRUE(wallLog.last.hasPoint);
  EXPECT_NEAR(wallLog.last.point.x, 5.5f, 0.05f);
  EXPECT_NEAR(wallLog.last.point.y, 0.0f, 0.05f);
}

// A packed crowd of one layer need not hear its own stays: quiet pairs still push, report their
// begins, and stop reporting stays; other pairs keep theirs, also when a shape changes layer.
TEST_F(PhysicsContactsTest, QuietLayerPairsPushButReportNoStays) {
  auto& settings = Object("Settings", {0, 0}).AddBehaviour<engine::PhysicsSettings>();
  settings.Layers = {"Default", "Crowd", "Hero"};
  settings.QuietStayPairs = {"Crowd:Crowd"};
  world_.Apply(settings);
  auto ball = [&](const char* name, Vec2 at, Vec2 velocity,
                  const char* layer) -> engine::CircleCollider& {
    auto& o = Object(name, at);
    Body(o);
    auto& shape = Circle(o, 0.5f, false, layer);
    Log(o);
    o.AddBehaviour<Pusher>().velocity = velocity;
    return shape;
  };
  ball("Left", {-1, 0}, {2, 0}, "Crowd");
  ball("Right", {1, 0}, {-2, 0}, "Crowd");
  auto& hero = ball("Hero", {0, 1.2f}, {0, -2}, "Hero");
  Frames(40);

  const Lines left = ContactLog::Of("Left");
  EXPECT_EQ(std::count(left.begin(), left.end(), "SolidBegin:Right"), 1);
  EXPECT_EQ(std::count(left.begin(), left.end(), "SolidStay:Right"), 0);
  EXPECT_LT(scene().Find("Left")->Position().x, -0.45f) << "quiet pairs still push each other";
  const Lines heroHeard = ContactLog::Of("Hero");
  EXPECT_GT(std::count(heroHeard.begin(), heroHeard.end(), "SolidStay:Left"), 10);

  hero.SetLayer("Crowd");  // now a quiet pair with both, contacts kept
  Frames(2);
  ContactLog::Lines().clear();
  Frames(10);
  const Lines after = ContactLog::Of("Hero");
  EXPECT_EQ(std::count_if(after.begin(), after.end(),
                          [](const std::string& l) { return l.rfind("SolidStay", 0) == 0; }),
            0);
}

// An enemy's collider sits on a child; its body is the parent's.
struct CompoundCase {
  const char* name;
  bool bodyAddedAfterAStep;  // the child's collider was first built on a static body of its own
};

class PhysicsCompoundTest : public PhysicsTestWorld,
                            public ::testing::WithParamInterface<CompoundCase> {};

TEST_P(PhysicsCompoundTest, ChildColliderIsAShapeOfTheParentsBodyAndBothObjectsHearIt) {
  auto& enemy = Object("Enemy", {0, 0});
  auto& hitbox = Object("Hitbox", {2, 0}, &enemy);
  Circle(hitbox, 0.5f);
  Log(hitbox);
  auto& wall = Object("Wall", {6, 0});
  Box(wall, {1, 4});
  auto& wallLog = Log(wall);
  if (GetParam().bodyAddedAfterAStep) Frames(2);
  Body(enemy);
  enemy.AddBehaviour<Pusher>().velocity = {5, 0};
  Frames(2);
  Log(enemy);  // added after the shape was built: it must still hear the contacts

  Frames(90);

  EXPECT_NEAR(enemy.Position().x, 3.0f, 0.05f) << "the child's shape stops the parent's body";
  EXPECT_NEAR(hitbox.Position().x, 5.0f, 0.05f);
  const Lines& all = ContactLog::Lines();
  const int onChild = testing_support::IndexOf(all, "Hitbox.SolidBegin:Wall");
  const int onParent = testing_support::IndexOf(all, "Enemy.SolidBegin:Wall");
  ASSERT_GE(onChild, 0);
  ASSERT_GE(onParent, 0);
  EXPECT_LT(onChild, onParent) << "the collider's object first, then the body's";
  EXPECT_EQ(Folded(ContactLog::Of("Enemy")), (Lines{"SolidBegin:Wall", "SolidStay:Wall"}));
  EXPECT_EQ(Folded(ContactLog::Of("Wall")), (Lines{"SolidBegin:Hitbox", "SolidStay:Hitbox"}));
  EXPECT_EQ(wallLog.last.otherObject.Get(), &hitbox);
  EXPECT_EQ(wallLog.last.otherBodyObject.Get(), &enemy);
}

INSTANTIATE_TEST_SUITE_P(Order, PhysicsCompoundTest,
                         ::testing::Values(CompoundCase{"BodyFirst", false},
                                           CompoundCase{"BodyLater", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A zone overlapped by two balls hears both begins in one step and destroys someone each time.
class PhysicsDestroyInHandlerTest : public PhysicsTestWorld,
                                    public ::testing::WithParamInterface<ContactLog::Act> {};

TEST_P(PhysicsDestroyInHandlerTest, DestroyingEitherPartyInsideTheCallIsSafe) {
  auto& zone = Object("Zone", {0, 0});
  Circle(zone, 2, /*trigger=*/true);
  Log(zone).act = GetParam();
  for (auto [name, x] : {std::pair{"B1", 0.5f}, std::pair{"B2", -0.5f}}) {
    auto& ball = Object(name, {x, 0});
    Body(ball);
    Circle(ball, 0.3f);
    Log(ball);
  }

  Frames(6);

  if (GetParam() == ContactLog::Act::DestroySelf) {
    EXPECT_EQ(scene().Find("Zone"), nullptr);
    EXPECT_EQ(ContactLog::Of("Zone").size(), 1u) << "no delivery to a receiver being destroyed";
    // The balls heard the zone, then its end once it left the world.
    for (const char* ball : {"B1", "B2"})
      EXPECT_EQ(ContactLog::Of(ball), (Lines{"TriggerBegin:Zone", "TriggerEnd:none"})) << ball;
  } else {
    EXPECT_EQ(scene().Find("B1"), nullptr);
    EXPECT_EQ(scene().Find("B2"), nullptr);
    Lines heard = ContactLog::Of("Zone");
    ASSERT_EQ(heard.size(), 4u);
    std::sort(heard.begin(), heard.begin() + 2);
    EXPECT_EQ(heard,
              (Lines{"TriggerBegin:B1", "TriggerBegin:B2", "TriggerEnd:none", "TriggerEnd:none"}));
  }
  EXPECT_EQ(world_.BodyCount(), GetParam() == ContactLog::Act::DestroySelf ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Party, PhysicsDestroyInHandlerTest,
                         ::testing::Values(ContactLog::Act::DestroySelf,
                                           ContactLog::Act::DestroyOther),
                         [](const auto& info) {
                           return info.param == ContactLog::Act::DestroySelf ? "Self" : "Other";
                         });

// A shape's object may trade one behaviour for another in its frame's work (after the frame's
// physics steps, destroyed at its end): the newcomer hears the contacts even though the object
// goes into the next step with as many behaviours as before.
class Swapper : public engine::Behaviour {
 public:
  engine::Ref<engine::Behaviour> out;
  int framesBefore = 5;  // steps have run and the shape's calls are known
  void OnFrame() override {
    if (--framesBefore > 0) return;
    if (engine::Behaviour* b = out.Get()) {
      Object().GetScene()->Destroy(*b);
      Object().AddBehaviour<ContactLog>();
      out = nullptr;
    }
  }
};

TEST_F(PhysicsContactsTest, ABehaviourSwappedInDuringAFrameHearsContacts) {
  auto& ball = Object("Ball", {0, 0});
  Body(ball);
  Circle(ball, 0.5f);
  ball.AddBehaviour<Pusher>().velocity = {5, 0};
  auto& wall = Object("Wall", {3, 0});
  Box(wall, {1, 4});
  wall.AddBehaviour<Swapper>().out = &wall.AddBehaviour<Pusher>();  // a Pusher takes no contacts
  Frames(60);
  const Lines wallCalls = ContactLog::Of("Wall");
  ASSERT_FALSE(wallCalls.empty());
  EXPECT_EQ(wallCalls[0], "SolidBegin:Ball");
}

// A projectile's kill sends the foe back to its pool from inside the contact call: its shape leaves
// the world while the step's contacts are being delivered. Every other contact of that step still
// arrives exactly once, and nothing more reaches the foe.
TEST_F(PhysicsContactsTest, APartyDeactivatedInsideAContactCallHearsNothingMoreAndOthersHearAll) {
  auto& bullet = Object("Bullet", {0, 0});
  Circle(bullet, 1, /*trigger=*/true);
  Log(bullet);
  auto& zone = Object("Zone", {0.9f, 0});
  Circle(zone, 0.5f, /*trigger=*/true);
  Log(zone);
  engine::Ref<engine::SceneObject> deactivated;
  for (auto [name, at] : {std::pair{"Foe", Vec2{0.6f, 0}}, std::pair{"B", Vec2{-0.6f, 0}},
                          std::pair{"C", Vec2{0, 0.6f}}}) {
    auto& foe = Object(name, at);
    if (!deactivated) deactivated = &foe;
    Body(foe);
    Circle(foe, 0.3f);
    Log(foe).act =
        std::string(name) == "Foe" ? ContactLog::Act::DeactivateSelfOnce : ContactLog::Act::None;
  }
  Frames(2);  // one physics step: every overlap begins in it
  ASSERT_EQ(engine_.PhysicsStepsRun(), 1u);

  ASSERT_FALSE(deactivated->ActiveSelf());
  EXPECT_EQ(ContactLog::Of("Foe").size(), 1u) << "nothing after the call that deactivated it";
  for (const char* other : {"B", "C"})
    EXPECT_EQ(ContactLog::Of(other), (Lines{"TriggerBegin:Bullet"})) << other;
  // The foe's other parties hear its begin and then its end (the shape left the world), or, by
  // the order of delivery, neither.
  for (const char* party : {"Bullet", "Zone"}) {
    Lines heard = ContactLog::Of(party);
    const auto begins = std::erase(heard, "TriggerBegin:Foe");
    const auto ends = std::erase(heard, "TriggerEnd:Foe");
    EXPECT_LE(begins, 1u) << party;
    EXPECT_EQ(begins, ends) << party;
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, std::string(party) == "Bullet" ? (Lines{"TriggerBegin:B", "TriggerBegin:C"})
                                                    : Lines{})
        << party;
  }

  ContactLog::Lines().clear();
  Frames(10);
  EXPECT_TRUE(ContactLog::Of("Foe").empty());
  EXPECT_TRUE(ContactLog::Of("B").empty() && ContactLog::Of("C").empty())
      << "no stays for triggers";
}

// A growing projectile: resized in place its trigger keeps what it touches (no second begin, as
// a rebuild would give) and meets what it newly covers; shrunk, it lets go of it.
TEST_F(PhysicsContactsTest, AResizedTriggerKeepsItsContactsAndMeetsWhatItNowCovers) {
  auto& puddle = Object("Puddle", {0, 0});
  Body(puddle);
  auto& shape = Circle(puddle, 0.5f, /*trigger=*/true);
  Log(puddle);
  Circle(Object("Inside", {0.5f, 0}), 0.2f);
  Circle(Object("Outside", {1.5f, 0}), 0.2f);
  Frames(40);  // long enough for the puddle to come to rest
  auto scaleTo = [&](float s) {
    puddle.SetLocalScale({s, s, 0});
    shape.Resize();
    Frames(1);
  };
  for (float s = 1; s < 3; s += 0.1f) scaleTo(s);
  EXPECT_EQ(ContactLog::Of("Puddle"), (Lines{"TriggerBegin:Inside", "TriggerBegin:Outside"}));
  for (float s = 3; s > 1; s -= 0.1f) scaleTo(s);
  Frames(2);
  EXPECT_EQ(ContactLog::Of("Puddle"),
            (Lines{"TriggerBegin:Inside", "TriggerBegin:Outside", "TriggerEnd:Outside"}));
}

}  // namespace
}  // namespace physics_test
