#pragma once
// ObjectPoolManager: the pools of everything that comes and goes by the hundred in a run
// (enemies, gems, damage numbers, particles, the projectiles of seven weapons). Each kind has a
// first-in first-out queue of inactive clones, filled before the first frame and refilled with
// a fresh batch when a hand-out finds it low.
//
// Callers name a queue by reading the field each time (`pool.DequeueObject(pool.enemyQueue)`):
// a refill replaces the field with a new queue, and the old one hands out exactly one more
// object. Queues are shared, so a caller may hold one across frames (the particle return does).
//
// Guards beyond the plain pool: an empty queue hands out nothing (none), and an object already
// waiting in a queue is never queued a second time, so one object can never be handed out to
// two owners.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/RingQueue.h"
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

// One pooled kind, as the scene data gives it.
struct ObjectInfo {
  engine::Ref<engine::SceneObject> goTemplate;
  int count = 0;
  // Where fresh clones are placed; none: under the pool object.
  engine::Ref<engine::SceneObject> tfPoolParent;
};

class ObjectQueue {
 public:
  size_t Count() const { return items_.Size(); }
  bool Empty() const { return items_.Empty(); }
  // The i-th object from the front (tests, tools).
  engine::SceneObject* At(size_t i) const { return items_.At(i).Get(); }

 private:
  friend class ObjectPoolManager;
  static inline uint64_t nextSerial_ = 1;
  uint64_t serial_ = nextSerial_++;
  engine::RingQueue<engine::Ref<engine::SceneObject>> items_;
};

using PoolQueue = std::shared_ptr<ObjectQueue>;

class ObjectPoolManager : public Singleton<ObjectPoolManager> {
 public:
  static void Describe(engine::KindBuilder<ObjectPoolManager>& kind);
  // The pooled kinds; the table in the source file says, for each objectInfo index, which field
  // holds its queue, which call hands it out and whether it is refilled.
  static constexpr int kQueueCount = 14;
  // A hand-out that finds this many objects or fewer refills the kind first.
  static constexpr size_t kRefillAt = 10;

  std::vector<ObjectInfo> objectInfo;

  // In declaration order; objectInfo is indexed differently (see the kind table).
  PoolQueue damageTxtQueue = std::make_shared<ObjectQueue>();
  PoolQueue blueGemQueue = std::make_shared<ObjectQueue>();
  PoolQueue redGemQueue = std::make_shared<ObjectQueue>();
  PoolQueue yellowGemQueue = std::make_shared<ObjectQueue>();
  PoolQueue enemyQueue = std::make_shared<ObjectQueue>();
  PoolQueue deadParticleQueue = std::make_shared<ObjectQueue>();
  PoolQueue swordQueue = std::make_shared<ObjectQueue>();
  PoolQueue pixelMissileQueue = std::make_shared<ObjectQueue>();
  PoolQueue blazeQueue = std::make_shared<ObjectQueue>();
  PoolQueue boomerangQueue = std::make_shared<ObjectQueue>();
  PoolQueue spinnerQueue = std::make_shared<ObjectQueue>();
  PoolQueue helixQueue = std::make_shared<ObjectQueue>();
  PoolQueue coinQueue = std::make_shared<ObjectQueue>();
  PoolQueue explodeParticleQueue = std::make_shared<ObjectQueue>();

  // A new queue of `info.count` inactive clones of its template.
  PoolQueue InsertQueue(const ObjectInfo& info);
  // The next object, active; none when the queue is empty. For damage numbers, gems, enemies
  // and particles.
  engine::SceneObject* DequeueObject(PoolQueue queue);
  // The next object, still inactive (the weapon places and activates it). For projectiles.
  engine::SceneObject* DequeueWeapon(PoolQueue queue);
  // Takes an object back: under the pool object, at the back of the queue, inactive. An object
  // that is already waiting in a queue stays where it is.
  void EnqueueObject(engine::SceneObject& go, const PoolQueue& queue);

  // The field of objectInfo index `index` (0 .. kQueueCount - 1).
  PoolQueue& QueueField(int index);
  // The index of the field holding `queue` now; -1 when none does (a queue a refill replaced).
  int IndexOf(const ObjectQueue* queue);
  // The objectInfo index whose queue that field holds; -1 for a field that holds none.
  static int InfoIndexOf(PoolQueue ObjectPoolManager::*field);
  // Returns refused because the object was already waiting (a caller's double return).
  uint64_t RefusedReturns() const { return refusedReturns_; }

  void OnStart() override;

  // The call a kind is handed out by; only that call refills it.
  enum class HandOut { Active, Inactive };

 private:
  engine::SceneObject* TakeNext(PoolQueue& queue, HandOut handOut);

  uint64_t refusedReturns_ = 0;
};

}  // namespace game

template <>
struct engine::FieldCodec<game::ObjectInfo> {
  static bool Load(game::ObjectInfo& out, const nlohmann::json& j, FieldContext& ctx,
                   std::string& error);
};
