#pragma once
// Engine internal: what stands behind PhysicsWorld. Only engine/physics sources include this
// header; it is the one place Box2D types meet scene types.
//
// Slots: bodies and Box2D fixtures live in slot tables (index + generation, recycled through a
// free list); Box2D user data holds the slot index, and behaviours hold a PhysicsHandle. The
// per-step sync walks `syncs_`, a dense array with one entry per body.
//
// Building is deferred, removal is immediate: enabling a Rigidbody or Collider queues it and the
// queue is built at the next step or query, so the order in which behaviours of one object (or a
// parent and its children) are enabled does not matter. Disabling destroys the Box2D body or
// fixtures at once. (Keeping disabled bodies with b2Body::SetEnabled was measured against this,
// see bench/PhysicsBench.cpp: destroying and rebuilding costs little more and leaves no stale
// state behind for pooled objects.)
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/ContactRecord.h"
#include "engine/physics/CrowdWorld.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine::physics_detail {

inline constexpr uint32_t kNone = UINT32_MAX;

// Logs, once until a world is created, that bodies and colliders do nothing without one.
void WarnNoWorld();
void ResetNoWorldWarning();

// The contact calls the behaviours of an object take (KindInfo::contactCalls of them all).
uint8_t WantsOf(const SceneObject& object);

// The nearest enabled Rigidbody on `object` or its ancestors: the body its colliders belong to.
Rigidbody* NearestLiveRigidbody(const SceneObject& object);

struct BodySlot {
  b2Body* body = nullptr;  // nullptr: the slot is free
  Ref<SceneObject> object;
  uint32_t generation = 1;
  uint32_t sync = kNone;  // index in syncs_
  uint32_t nextFree = kNone;
  float mass = 0;                // > 0: a fixed mass to keep whatever the shapes are
  bool ownedByCollider = false;  // a collider's own static body, gone with the collider
  bool massDirty = false;
};

struct SyncEntry {
  b2Body* body;
  Ref<SceneObject> object;
  Vec2 lastPosition;  // what the object said after the last write or teleport
  float lastRotation;
  uint32_t slot;
  bool writesBack;      // dynamic and kinematic bodies
  bool writesRotation;  // ...that may turn
  bool dynamic;
};

struct FixtureSlot {
  b2Fixture* fixture = nullptr;  // nullptr: the slot is free
  Ref<Collider> collider;
  Ref<SceneObject> object;  // the collider's object
  uint32_t body = kNone;
  uint32_t first = kNone;  // first slot of the same collider (edge colliders have several)
  uint32_t next = kNone;   // next slot of the same collider; the free list when free
  uint32_t generation = 1;
  uint32_t queryStamp = 0;
  // Contact calls wanted by the behaviours of the collider's and the body's object, and the
  // behaviour versions of the two objects they were computed at.
  uint32_t objectVersion = UINT32_MAX, bodyVersion = UINT32_MAX;
  uint8_t wants = 0;
};

// How a collider's local shapes land on its body: the object's scale, then its turn and place
// relative to the body's object.
struct Placement {
  Vec2 scale{1, 1};
  float radiusScale = 1;
  float angle = 0;  // radians
  float cosAngle = 1, sinAngle = 0;
  Vec2 origin{};

  Vec2 Apply(Vec2 local) const {
    Vec2 s{local.x * scale.x, local.y * scale.y};
    return {origin.x + s.x * cosAngle - s.y * sinAngle, origin.y + s.x * sinAngle + s.y * cosAngle};
  }
};
Placement PlacementOf(const SceneObject& colliderObject, const SceneObject& bodyObject);

class WorldState;

// Receives a collider's shapes (Collider::AddShapes) and makes them fixtures of its body.
class ShapeSink {
 public:
  void Circle(Vec2 center, float radius);
  void Box(Vec2 center, Vec2 halfSize);
  void Segment(Vec2 from, Vec2 to);
  // True when a segment between these local points is long enough to be a shape once placed.
  bool LongEnough(Vec2 from, Vec2 to) const;

 private:
  friend class WorldState;
  ShapeSink(WorldState& world, Collider& collider, uint32_t body, const Placement& placement,
            const b2FixtureDef& def)
      : world_(world), collider_(collider), body_(body), placement_(placement), def_(def) {}
  // For a crowd body: its one circle goes to the crowd solver, turned as the body stands.
  static ShapeSink ForCrowd(WorldState& world, Collider& collider, uint32_t crowdSlot,
                            const Placement& placement, float bodyDegrees) {
    ShapeSink sink(world, collider, kNone, placement, b2FixtureDef{});
    sink.crowdSlot_ = crowdSlot;
    sink.bodyDegrees_ = bodyDegrees;
    return sink;
  }
  void CrowdCircle(Vec2 center, float radius);
  void CrowdSkip(const char* what);
  void Add(const b2Shape& shape);
  void Skip(const char* what, float value);
  // Resizing: each shape overwrites the next fixture of the collider's chain instead of adding
  // one; a shape of another kind, one too many or one left out spoils the resize.
  void ResizeFrom(uint32_t first) {
    resizeNext_ = first;
    resizing_ = true;
  }
  bool ResizedAll() const { return resizing_ && !spoiled_ && resizeNext_ == kNone; }

  WorldState& world_;
  Collider& collider_;
  uint32_t body_;
  Placement placement_;
  b2FixtureDef def_;
  uint32_t first_ = kNone, last_ = kNone;
  uint32_t resizeNext_ = kNone;
  bool resizing_ = false, spoiled_ = false;
  uint32_t crowdSlot_ = kNone;
  float bodyDegrees_ = 0;
  uint32_t crowdGeneration_ = 0;  // the circle's, once made
};

class WorldState final : public b2ContactListener {
  friend class CrowdWorld;

 public:
  explicit WorldState(uint32_t id);
  ~WorldState() override;
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;

  uint32_t Id() const { return id_; }
  bool Owns(const PhysicsHandle& h) const { return h.world == id_; }

  // ---- lifecycle of behaviours' bodies and shapes ----
  void QueueBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void QueueCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void BuildPending();

  // ---- Rigidbody and Collider calls ----
  b2Body* BodyOf(const Rigidbody& rb) const;
  bool HasBody(const Rigidbody& rb) const;
  // The body's velocity and position, false when it has none.
  bool GetVelocity(const Rigidbody& rb, Vec2& out) const;
  bool SetVelocity(const Rigidbody& rb, Vec2 velocity);
  bool GetPosition(const Rigidbody& rb, Vec2& out) const;
  // Puts the body where its object now is, without physics.
  void TeleportToObject(const Rigidbody& rb);
  void Refilter(const Collider& c);
  // Moves an edge collider's segments in place; false when the shape must be rebuilt instead.
  bool MoveSegments(const EdgeCollider& edge);
  // Gives a built collider's shapes its object's current scale in place, keeping their
  // contacts; false when the shape must be rebuilt instead.
  bool Resize(Collider& c);

  // ---- the step ----
  void Step(float dt);
  void Deliver();

  size_t Overlap(const b2Shape& shape, const b2Transform& xf, uint32_t layerMask,
                 std::vector<Collider*>& out);

  const LayerMatrix& Layers() const { return layers_; }
  void Apply(const PhysicsSettings& settings);
  // Scene unload: every body goes, settings return to the defaults.
  void Clear();
  size_t BodyCount() const { return syncs_.size() + crowd_.BodyCount(); }
  size_t CrowdBodyCount() const { return crowd_.BodyCount(); }
  // Pairs whose fattened boxes overlap (Box2D keeps a contact for each, touching or not), and
  // the crowd's touching pairs.
  size_t ContactCount() const {
    return static_cast<size_t>(world_.GetContactCount()) + crowd_.ContactCount();
  }
  size_t TouchingCount() const;

  // b2ContactListener: runs inside Box2D (the step, or a fixture or body being destroyed);
  // only records.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

 private:
  friend class ShapeSink;

  void BuildBody(Rigidbody& rb);
  void BuildCrowdBody(Rigidbody& rb);
  void BuildCrowdCollider(Collider& c, Rigidbody& rb);
  void RemoveCrowdBody(Rigidbody& rb);
  bool CrowdShapeLive(const Collider& c) const {
    return c.handle_.crowd && crowd_.ShapeIs(c.handle_.slot, c.handle_.generation);
  }
  bool CrowdBodyLive(const Rigidbody& rb) const {
    return Owns(rb.handle_) && rb.handle_.crowd &&
           crowd_.Alive(rb.handle_.slot, rb.handle_.generation);
  }
  // Settings switched the crowd solver on or off: bodies marked for it are built again.
  void RebuildCrowdBodies();
  uint32_t CreateBody(SceneObject& object, const Rigidbody* rb);
  void AdoptColliders(Rigidbody& rb);
  void BuildCollider(Collider& c);
  // Destroys the Box2D body and every fixture on it; colliders still enabled are queued again.
  void DestroyBodySlot(uint32_t slot);
  uint32_t AllocFixture();
  void FreeFixture(uint32_t slot);
  void MarkMassDirty(uint32_t body);
  void ApplyMasses();
  b2Filter FilterOf(const Collider& c);

  void TeleportMoved();
  void WriteBack();
  // Brings every shape's wanted calls up to date; true when some shape wants stays.
  bool RefreshWants();
  void CollectStays();
  // Solid stays come from a list of the touching solid pairs whose layers report stays, kept by
  // the begin and end calls, so a crowd of quiet pairs costs nothing per step.
  bool CountsForStays(b2Contact* contact) const;
  void AddStayCandidate(b2Contact* contact);
  void RemoveStayCandidate(b2Contact* contact);
  void RebuildStayCandidates();
  uint8_t Wants(FixtureSlot& slot);
  ContactSide SideOf(uint32_t fixtureSlot);
  // A trigger touching a collider of several shapes (an edge's segments) is one contact: the
  // pair of colliders begins when its first pair of shapes touches and ends with its last. True
  // when this shape pair's begin or end is the colliders' own.
  bool FirstTriggerTouch(b2Contact* contact);
  bool LastTriggerTouch(b2Contact* contact);
  // Wakes the bodies whose contacts with `body`'s shapes may begin or end now that it moved: a
  // pair is updated only while one of its bodies is awake, and a static body never is.
  void WakeBodiesAround(b2Body* body);
  void DeliverSide(const ContactSide& receiver, const ContactSide& other,
                   const ContactEvent& event);

  const uint32_t id_;
  b2World world_;
  LayerMatrix layers_;
  int velocityIterations_ = PhysicsSettings::kDefaultVelocityIterations;
  int positionIterations_ = PhysicsSettings::kDefaultPositionIterations;

  std::vector<BodySlot> bodies_;
  uint32_t freeBody_ = kNone;
  std::vector<SyncEntry> syncs_;
  std::vector<FixtureSlot> fixtures_;
  uint32_t freeFixture_ = kNone;

  std::vector<Ref<Rigidbody>> pendingBodies_;
  std::vector<Ref<Collider>> pendingColliders_;
  std::vector<uint32_t> massDirty_;
  std::vector<ContactEvent> events_;
  bool delivering_ = false;
  std::vector<b2Contact*> stayCandidates_;            // in the order they began
  std::pmr::unsynchronized_pool_resource stayNodes_;  // map nodes are reused, not reallocated
  std::pmr::unordered_map<const b2Contact*, uint32_t> stayIndex_{&stayNodes_};
  bool stayCandidatesStale_ = false;  // a filter changed under live contacts
  // Touching shape pairs of each trigger pair of colliders with several shapes, by the first
  // shape slots of the two colliders.
  std::pmr::unsynchronized_pool_resource groupNodes_;
  std::pmr::unordered_map<uint64_t, uint32_t> groupTouches_{&groupNodes_};

  CrowdWorld crowd_{*this};
  bool crowdSolver_ = true;

  std::vector<Ref<Rigidbody>> scratchBodies_;
  std::vector<uint32_t> scratchSlots_;
  std::vector<Collider*> scratchColliders_;  // within one call only
  std::vector<std::string> warnedLayers_;
  uint32_t queryStamp_ = 0;
};

}  // namespace engine::physics_detail
