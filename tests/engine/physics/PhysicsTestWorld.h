#pragma once
// TestWorld (which has a physics world), and a behaviour that records the contacts it hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "tests/support/TestWorld.h"

namespace physics_test {

using engine::BodyType;
using engine::Vec2;

// Records "<receiver>.<call>:<other object or none>"; may also act on the first contact it hears.
class ContactLog : public engine::Behaviour {
 public:
  enum class Act { None, DestroySelf, DestroyOther, DeactivateSelfOnce };

  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  // The lines one object received, in order.
  static std::vector<std::string> Of(const std::string& object) {
    std::vector<std::string> out;
    for (const std::string& line : Lines())
      if (line.rfind(object + ".", 0) == 0) out.push_back(line.substr(object.size() + 1));
    return out;
  }

  Act act = Act::None;
  engine::Contact last;
  uint64_t solidBeginStep = 0;  // steps completed before the one whose begin was heard

  void OnTriggerBegin(const engine::Contact& c) override { Note("TriggerBegin", c); }
  void OnTriggerEnd(const engine::Contact& c) override { Note("TriggerEnd", c); }
  void OnSolidBegin(const engine::Contact& c) override { Note("SolidBegin", c); }
  void OnSolidStay(const engine::Contact& c) override { Note("SolidStay", c); }

 private:
  void Note(const char* call, const engine::Contact& c) {
    Lines().push_back(Object().Name() + "." + call + ":" +
                      (c.otherObject ? c.otherObject->Name() : "none"));
    last = c;
    if (std::string(call) == "SolidBegin")
      solidBeginStep = engine::Engine::Current().PhysicsStepsRun();
    if (act == Act::DestroySelf) Object().GetScene()->Destroy(Object());
    if (act == Act::DestroyOther && c.otherObject) Object().GetScene()->Destroy(*c.otherObject);
    if (act == Act::DeactivateSelfOnce) {
      act = Act::None;
      Object().SetActive(false);  // as a pooled foe goes back to its pool
    }
  }
};

// Sets a velocity every physics step, as game steering does.
class Pusher : public engine::Behaviour {
 public:
  Vec2 velocity;
  void OnPhysicsStep() override {
    if (auto* rb = GetBehaviour<engine::Rigidbody>()) rb->SetVelocity(velocity);
  }
};

class PhysicsTestWorld : public testing_support::TestWorld {
 protected:
  PhysicsTestWorld() {
    engine::RegisterPhysicsKinds();
    ContactLog::Lines().clear();
  }

  engine::SceneObject& Object(const std::string& name, Vec2 at,
                              engine::SceneObject* parent = nullptr) {
    auto& o = scene().CreateObject(name, parent);
    o.SetPosition({at.x, at.y});
    return o;
  }
  engine::Rigidbody& Body(engine::SceneObject& o, BodyType type = BodyType::Dynamic) {
    auto& rb = o.AddBehaviour<engine::Rigidbody>();
    rb.Type = type;
    return rb;
  }
  engine::CircleCollider& Circle(engine::SceneObject& o, float radius, bool trigger = false,
                                 std::string layer = "") {
    auto& c = o.AddBehaviour<engine::CircleCollider>();
    c.Radius = radius;
    c.IsTrigger = trigger;
    c.Layer = std::move(layer);
    return c;
  }
  engine::BoxCollider& Box(engine::SceneObject& o, Vec2 size, bool trigger = false) {
    auto& c = o.AddBehaviour<engine::BoxCollider>();
    c.Size = size;
    c.IsTrigger = trigger;
    return c;
  }
  ContactLog& Log(engine::SceneObject& o) { return o.AddBehaviour<ContactLog>(); }

  // Names of the objects whose colliders overlap a circle.
  std::vector<std::string> Near(Vec2 center, float radius, uint32_t mask = engine::kAllLayers) {
    std::vector<engine::Collider*> hits;
    world_.OverlapCircle(center, radius, hits, mask);
    std::vector<std::string> names;
    for (engine::Collider* c : hits) names.push_back(c->Object().Name());
    std::sort(names.begin(), names.end());
    return names;
  }

  engine::PhysicsWorld& world_ = physics_;  // TestWorld's, already added to the engine
};

// Consecutive repeats folded into one, so a sequence reads as its distinct steps.
inline std::vector<std::string> Folded(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (out.empty() || out.back() != line) out.push_back(line);
  return out;
}

using Lines = std::vector<std::string>;

}  // namespace physics_test
