#pragma once
// Engine internal: the crowd solver, which simulates the bodies marked "Crowd" instead of Box2D.
//
// Why: a horde of thousands of foes is thousands of touching circles, and Box2D's general
// machinery (contact objects for every fattened pair, island search over every contact edge,
// per-contact manifolds) costs several times what the contacts themselves do. A crowd body is a
// dynamic, non-rotating body with one solid circle and no friction, so its contacts need only
// Box2D's contact maths for that case, run over flat arrays:
//   - a uniform grid rebuilt each step in cell order (a counting sort into a wrapping table, so
//     a body far from the others costs nothing extra), neighbours looked up in adjacent cells;
//     circles much larger than the rest (bosses) are kept out of the grid and meet it through a
//     range of cells;
//   - Box2D's sequential-impulse solver for circles: warm-started normal impulses, the scene's
//     velocity iterations, integration with Box2D's translation limit, then the scene's position
//     iterations of Box2D's Baumgarte correction (same constants), stopping as Box2D stops;
//   - Box2D bodies with a solid circle on a layer that meets a crowd layer (the hero) take part
//     as guests with their own mass: their velocity after the crowd's solve goes back to their
//     Box2D body before it steps, and the crowd's position correction is added after.
// Contacts keep their meaning: solid begins and stays (as the layer matrix allows) between crowd
// bodies and with guests; trigger begins and ends with Box2D sensors that meet a crowd layer
// (projectiles, beams), ends also when either side leaves the world; queries see crowd circles.
// All of it is delivered with Box2D's contacts after the step.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactRecord.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine::physics_detail {

class WorldState;

class CrowdWorld {
 public:
  explicit CrowdWorld(WorldState& world) : world_(world) {}

  // ---- bodies and their circle ----
  // A body at its object's place, with the Rigidbody's mass fields; returns the slot.
  uint32_t CreateBody(SceneObject& object, const Rigidbody& rb, Vec2 velocity);
  void DestroyBody(uint32_t slot);
  bool Alive(uint32_t slot, uint32_t generation) const {
    return slot < cold_.size() && cold_[slot].alive && cold_[slot].generation == generation;
  }
  uint32_t Generation(uint32_t slot) const { return cold_[slot].generation; }
  bool HasShape(uint32_t slot) const { return cold_[slot].hasShape; }
  // The body's circle, centred `center` (relative to the body, turned as the body stands) with
  // this radius; returns the shape's generation for the collider's handle.
  uint32_t SetShape(uint32_t slot, Collider& collider, Vec2 center, float radius);
  void ResizeShape(uint32_t slot, Vec2 center, float radius);
  bool ShapeIs(uint32_t slot, uint32_t shapeGeneration) const {
    return slot < cold_.size() && cold_[slot].alive && cold_[slot].hasShape &&
           cold_[slot].shapeGeneration == shapeGeneration;
  }
  void RemoveShape(uint32_t slot);
  void SetFilter(uint32_t slot, uint16_t category, uint16_t mask);
  const Collider* ShapeCollider(uint32_t slot) const { return cold_[slot].collider.Get(); }

  Vec2 Velocity(uint32_t slot) const { return {hot_[slot].vx, hot_[slot].vy}; }
  void SetVelocity(uint32_t slot, Vec2 v) {
    hot_[slot].vx = v.x;
    hot_[slot].vy = v.y;
  }
  Vec2 Position(uint32_t slot) const { return {hot_[slot].px, hot_[slot].py}; }
  void TeleportToObject(uint32_t slot);

  // ---- the step ----
  void TeleportMoved();
  // Solves the crowd and its guests; guests' Box2D bodies get their new velocities.
  void Solve(float dt, int velocityIterations, int positionIterations);
  // After Box2D stepped: guests take the crowd's position correction.
  void CorrectGuests();
  void WriteBack();
  // Solid contacts of the step and trigger overlaps with Box2D sensors, as events.
  void CollectEvents();

  // ---- queries and removal ----
  // Appends the crowd colliders whose circle overlaps the shape (layer in `mask`).
  void Overlap(const b2Shape& shape, const b2Transform& xf, uint32_t mask,
               std::vector<Collider*>& out);
  // A Box2D sensor collider (by its first fixture slot) or a crowd body leaves the world: its
  // trigger pairs end now, reaching the party that stays at the next delivery.
  void ForgetSensor(uint32_t fixtureSlot);

  template <class Fn>
  void ForEachBodyObject(Fn&& fn) const {
    for (uint32_t slot : live_)
      if (SceneObject* o = cold_[slot].object.Get()) fn(*o);
  }

  template <class Fn>
  void ForEachShape(Fn&& fn) const {
    for (uint32_t slot : live_)
      if (const Collider* c = cold_[slot].hasShape ? cold_[slot].collider.Get() : nullptr)
        fn(slot, *c);
  }
  SceneObject* BodyObject(uint32_t slot) const { return cold_[slot].object.Get(); }

  size_t BodyCount() const { return live_.size(); }
  size_t ContactCount() const { return contacts_.size(); }
  uint16_t LayerUnion() const { return layerUnion_; }  // categories of every crowd circle
  void Clear();

 private:
  // What the solver reads of every body each step, kept together for the gather.
  struct Hot {
    float px = 0, py = 0;  // the body's position
    float vx = 0, vy = 0;
    float ox = 0, oy = 0;  // the circle's centre relative to the position
    float radius = 0;      // 0: no circle
    float invMass = 1;
    float damping = 0;
    uint16_t category = 0, mask = 0;
  };
  struct Cold {
    Ref<SceneObject> object;  // the body's
    Ref<Collider> collider;   // its circle's
    Ref<SceneObject> colliderObject;
    Vec2 lastPosition;  // what the object said after the last write or teleport
    float fixedMass = 0, density = 1;
    uint32_t generation = 1, shapeGeneration = 1;
    uint32_t live = 0;  // index in live_
    uint32_t nextFree = UINT32_MAX;
    uint32_t objectVersion = UINT32_MAX, bodyVersion = UINT32_MAX;
    uint32_t queryStamp = 0;
    uint8_t wants = 0;
    bool alive = false, hasShape = false;
    bool dirty = false;  // not where the grid has it: added or teleported since it was built
  };
  // A Box2D body taking part in the crowd's solve.
  struct Guest {
    b2Body* body;  // valid during the step only
    uint32_t fixture;
    float startX, startY;  // its circle's centre before the solve
    float ox, oy;          // that centre relative to the body's position
    float endX, endY;      // ... after the crowd's solve and correction
    float vx, vy;
    float damping;
  };
  // A solid contact of the step, between two entries of the cell-ordered arrays.
  struct SolverContact {
    uint32_t a, b;
    float nx, ny;
    float normalMass;
    float impulse;
    bool begins;  // the pair did not touch the step before
  };
  // Warm-starting memory: each pair's impulse, kept by the pair's owner (the crowd body of
  // lower slot; a guest never owns), packed in the order of the step's entries (cell order):
  // a step finds its neighbours' memories side by side, in little more room than the pairs.
  struct Memory {
    uint32_t other;  // slot, or kGuest | fixture slot
    uint32_t generation;
    float impulse;
  };
  static constexpr uint32_t kGuest = 0x80000000u;

  void Free(uint32_t slot);
  void UpdateMass(uint32_t slot);
  void GatherBox2DShapes();  // the step's guests and the sensors that may meet the crowd
  void BuildGrid();
  // The grid cell of a coordinate, and the bucket of a cell in the wrapping table.
  int32_t CellOf(float coordinate) const;
  uint32_t BucketOf(int32_t cx, int32_t cy) const {
    const uint32_t sideMask = (1u << gridBits_) - 1;
    return (static_cast<uint32_t>(cx) & sideMask) |
           ((static_cast<uint32_t>(cy) & sideMask) << gridBits_);
  }
  void MarkDirty(uint32_t slot);
  void FindContacts();
  void TestPair(uint32_t i, uint32_t j);  // appends the pair when it touches
  void PrepareContacts();                 // normals, masses, remembered impulses
  void WarmStartAndSolve(float dt, int velocityIterations, int positionIterations);
  void Scatter(float dt);
  void Remember();
  void ForgetStep();  // no step's entries, contacts or guests are left
  float LookUp(uint32_t owner, uint32_t other, uint32_t generation, bool& found) const;
  ContactSide SideOf(uint32_t entry);  // an entry of the cell-ordered arrays
  ContactSide CrowdSide(uint32_t slot);
  uint8_t EntryWants(uint32_t entry);
  uint8_t WantsOf(uint32_t slot);  // the calls the body's and its circle's objects take
  template <class Fn>
  void ForEachCandidate(float minX, float minY, float maxX, float maxY, Fn&& fn);
  bool Overlaps(uint32_t slot, const b2Shape& shape, const b2Transform& xf) const;
  void CollectSolidEvents();
  void CollectTriggers();
  void EmitTriggerEnd(uint64_t key);
  void ForgetCrowd(uint32_t slot);  // the crowd side of ForgetSensor

  WorldState& world_;
  std::vector<Hot> hot_;
  std::vector<Cold> cold_;
  std::vector<uint32_t> live_;
  uint32_t freeSlot_ = UINT32_MAX;
  uint16_t layerUnion_ = 0;
  std::vector<uint32_t> dirty_;
  uint32_t queryStamp_ = 0;
  std::vector<Guest> guests_;
  std::vector<uint32_t> sensors_;  // fixture slots

  // The grid: the entries of the step in cell order, then the large circles.
  float cellSize_ = 1, inverseCell_ = 1;
  uint32_t gridBits_ = 4;
  std::vector<uint32_t> bucketStart_;  // gridSize + 1
  uint32_t gridEntries_ = 0;           // entries in buckets; the large ones follow
  uint32_t largeEnd_ = 0;              // ... up to here; bodies without a circle after
  std::vector<uint32_t> cursor_;
  float stepDt_ = 0;
  float largestSmall_ = 0;           // the largest radius kept in the grid
  float moveMargin_ = 0;             // how far any body moved since the grid was built
  std::vector<uint32_t> entrySlot_;  // slot, or kGuest | guest index
  // What the warm-starting memory knows an entry by: its slot or kGuest | its fixture slot, and
  // that slot's generation.
  std::vector<uint32_t> entryId_, entryGeneration_;
  std::vector<int32_t> entryCellX_, entryCellY_;
  // The solver's two views of each entry, each packed for its passes.
  struct Place {
    float x, y, radius, invMass;
  };
  struct Motion {
    float vx, vy, invMass, unused;
  };
  std::vector<Place> place_;
  std::vector<Motion> motion_;
  std::vector<uint16_t> category_, mask_;
  std::vector<SolverContact> contacts_, interleaved_;
  // Touching pairs as the search finds them: written at found_ whether or not the candidate
  // touches, so the buffer only ever grows.
  struct Pair {
    uint32_t a, b;
  };
  std::vector<Pair> pairs_;
  size_t found_ = 0;
  // The step before's memories, those of its entry e from memoryStart_[e] to memoryStart_[e + 1];
  // the next ones are made beside them.
  std::vector<Memory> memory_, memoryNext_;
  std::vector<uint32_t> memoryStart_, memoryStartNext_;
  std::vector<uint32_t> lastEntry_;  // each slot's entry in the step before, or none

  // Trigger pairs touching now, as (sensor's first fixture slot << 32 | crowd slot), sorted.
  std::vector<uint64_t> triggers_, triggersNext_;
  std::vector<Collider*> scratch_;
};

}  // namespace engine::physics_detail
