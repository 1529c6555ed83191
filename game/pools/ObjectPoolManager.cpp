/*
 * Hands out ready-made scene objects and takes them back, so that frequent spawns need not clone
 * each time. At start, one queue is built for each kind in a table, and that table then drives
 * both lookup and refill. A hand-out replaces a low queue with a new batch, then pops from the
 * front of the queue the caller passed; a return pushes to the back. PoolMembership marks an
 * object as waiting at each push and as out at the hand-out, so the mark must stay in step with
 * the queues. A death listener returns ordinary enemies to enemyQueue.
 */
#include "game/pools/ObjectPoolManager.h"

#include <iterator>

#include "engine/core/Log.h"
#include "engine/scene/FieldRecord.h"
#include "engine/scene/Scene.h"
#include "game/core/DeathEvents.h"
#include "game/core/Tags.h"
#include "game/pools/PoolMembership.h"

namespace game {
namespace {

enum class Refill { WhenLow, Never };

struct PoolKind {
  // A pointer to member, so a row names the field itself and not the queue in it; it still finds
  // the right queue after a refill has replaced it.
  PoolQueue ObjectPoolManager::*queue;
  ObjectPoolManager::HandOut handOut;
  Refill refill;
};

using enum ObjectPoolManager::HandOut;
using enum Refill;

// Every pooled kind at its objectInfo index (which is not the fields' declaration order): the
// field that holds its queue, the call that hands it out, and whether a low queue is refilled.
// Projectiles come out inactive, as the weapon places and activates them itself; explosion
// particles are never refilled, so at most `count` explosion effects show at once.
constexpr PoolKind kKinds[] = {
    {&ObjectPoolManager::damageTxtQueue, Active, WhenLow},       // 0
    {&ObjectPoolManager::blueGemQueue, Active, WhenLow},         // 1
    {&ObjectPoolManager::redGemQueue, Active, WhenLow},          // 2
    {&ObjectPoolManager::enemyQueue, Active, WhenLow},           // 3
    {&ObjectPoolManager::deadParticleQueue, Active, WhenLow},    // 4
    {&ObjectPoolManager::swordQueue, Inactive, WhenLow},         // 5
    {&ObjectPoolManager::pixelMissileQueue, Inactive, WhenLow},  // 6
    {&ObjectPoolManager::blazeQueue, Inactive, WhenLow},         // 7
    {&ObjectPoolManager::boomerangQueue, Inactive, WhenLow},     // 8
    {&ObjectPoolManager::spinnerQueue, Inactive, WhenLow},       // 9
    {&ObjectPoolManager::helixQueue, Inactive, WhenLow},         // 10
    {&ObjectPoolManager::coinQueue, Inactive, WhenLow},          // 11
    {&ObjectPoolManager::yellowGemQueue, Active, WhenLow},       // 12
    {&ObjectPoolManager::explodeParticleQueue, Active, Never},   // 13
};
// The lookups loop to kQueueCount and index this table, so a new kind needs its row and the raised
// constant together.
static_assert(std::size(kKinds) == ObjectPoolManager::kQueueCount);

}  // namespace

void ObjectPoolManager::Describe(engine::KindBuilder<ObjectPoolManager>& kind) {
  kind.Field("objectInfo", &ObjectPoolManager::objectInfo)
      .Range("count", 0, 5000)
      .ClonedOnStart("goTemplate");
}

// Does no range check: an index outside 0 to 13 reads past the table. Returning a reference lets a
// refill assign a new queue to the field.
PoolQueue& ObjectPoolManager::QueueField(int index) { return this->*kKinds[index].queue; }

void ObjectPoolManager::OnStart() {
  // A wrong size is logged but does not stop the fill. With 12 entries, indexes 0 to 11 are built
  // and 12 and 13 get empty queues; entries past the fourteenth are ignored.
  if (objectInfo.size() != kQueueCount)
    engine::log::Error(
        "ObjectPoolManager on \"{}\": {} pool entries, expected {}; the missing "
        "kinds stay empty",
        Object().Name(), objectInfo.size(), kQueueCount);
  // Damage numbers first, explosion particles last: the order clones are made in.
  for (int i = 0; i < kQueueCount; ++i)
    QueueField(i) = i < static_cast<int>(objectInfo.size()) ? InsertQueue(objectInfo[i])
                                                            : std::make_shared<ObjectQueue>();
}

PoolQueue ObjectPoolManager::InsertQueue(const ObjectInfo& info) {
  auto queue = std::make_shared<ObjectQueue>();
  engine::SceneObject* source = info.goTemplate.Get();
  // The result is an empty queue, not null, so callers can still count it and return objects to
  // it. A count of 0 without a template passes without a log line.
  if (!source) {
    if (info.count > 0)
      engine::log::ErrorOnce(
          "ObjectPoolManager: a pool entry has no template; that pool stays empty");
    return queue;
  }
  engine::Scene& scene = *Object().GetScene();
  engine::SceneObject* parent = info.tfPoolParent.Get();
  if (!parent) parent = &Object();
  queue->items_.Reserve(static_cast<size_t>(std::max(info.count, 0)));
  for (int i = 0; i < info.count; ++i) {
    engine::SceneObject& clone = scene.Clone(*source, Object().Position());
    clone.SetActive(false);
    clone.SetParent(parent, true);
    // Clones are born waiting, so returning one that was never handed out is refused like any
    // other double return.
    PoolMembership::Of(clone).waitingIn = queue->serial_;
    queue->items_.Push(&clone);
  }
  return queue;
}

// The answer follows the table and not the declaration order: yellowGemQueue is declared fourth
// but gives 12.
int ObjectPoolManager::InfoIndexOf(PoolQueue ObjectPoolManager::*field) {
  for (int i = 0; i < kQueueCount; ++i)
    if (kKinds[i].queue == field) return i;
  return -1;
}

int ObjectPoolManager::IndexOf(const ObjectQueue* queue) {
  for (int i = 0; i < kQueueCount; ++i)
    if (QueueField(i).get() == queue) return i;
  return -1;
}

// `queue` must refer to the caller's own copy, as it does in both hand-out calls. If it were the
// field itself, the refill would swap it, and the object would come from the new batch.
engine::SceneObject* ObjectPoolManager::TakeNext(PoolQueue& queue, HandOut handOut) {
  if (!queue) return nullptr;
  // With 11 waiting, a hand-out leaves 10 and the next one refills first. A batch of 10 or fewer
  // is already low when new, so its next hand-out clones another batch.
  if (queue->Count() <= kRefillAt) {
    const int index = IndexOf(queue.get());
    const PoolKind* kind = index >= 0 ? &kKinds[index] : nullptr;
    // A replaced queue has no index and so never refills. The size check keeps a kind that scene
    // data left out from reading past objectInfo.
    if (kind && kind->refill == WhenLow && kind->handOut == handOut &&
        index < static_cast<int>(objectInfo.size()))
      QueueField(index) = InsertQueue(objectInfo[index]);
  }
  // `queue` is still the one passed in: a replaced queue hands out this one last object.
  while (!queue->items_.Empty()) {
    engine::Ref<engine::SceneObject> next = queue->items_.Pop();
    engine::SceneObject* object = next.Get();
    // Count() includes objects destroyed while waiting, so a queue that is not empty can still end
    // in none here.
    if (!object || object->IsDestroyPending()) continue;  // destroyed by someone else: skip it
    // Serials start at 1, so 0 cannot be mistaken for a queue. Without this reset the object's
    // next return would be refused.
    PoolMembership::Of(*object).waitingIn = 0;
    return object;
  }
  return nullptr;
}

engine::SceneObject* ObjectPoolManager::DequeueObject(PoolQueue queue) {
  engine::SceneObject* object = TakeNext(queue, Active);
  if (object) object->SetActive(true);
  return object;
}

engine::SceneObject* ObjectPoolManager::DequeueWeapon(PoolQueue queue) {
  return TakeNext(queue, Inactive);
}

// The mark alone decides a refusal, whichever queue is passed: an object waiting in one queue
// cannot be added to another.
void ObjectPoolManager::EnqueueObject(engine::SceneObject& go, const PoolQueue& queue) {
  if (!queue) return;
  PoolMembership& membership = PoolMembership::Of(go);
  if (membership.waitingIn != 0) {
    ++refusedReturns_;
    return;
  }
  if (go.Parent() != &Object()) go.SetParent(&Object(), true);
  queue->items_.Push(&go);
  // Set before the object is deactivated, so a second return made during SetActive(false) would
  // already be refused.
  membership.waitingIn = queue->serial_;
  if (go.ActiveSelf()) go.SetActive(false);
}

namespace {

// An ordinary foe goes back to its pool, to be used again, not destroyed.
void HearDeath(Death& death) {
  if (!death.foe || death.tag != tags::kEnemy) return;
  ObjectPoolManager& pool = ObjectPoolManager::Instance();
  pool.EnqueueObject(death.object, pool.enemyQueue);
}
// The flag exists so that its initialiser runs the registration; nothing reads the value.
[[maybe_unused]] const bool kHearsDeaths = ListenToDeaths(DeathListener::PoolReturn, &HearDeath);

}  // namespace

}  // namespace game

bool engine::FieldCodec<game::ObjectInfo>::Load(game::ObjectInfo& out, const nlohmann::json& j,
                                                FieldContext& ctx, std::string& error) {
  // Filled aside and copied to `out` only at the end, so a failed load leaves `out` as it was.
  game::ObjectInfo info;
  if (!ReadRecord(info, j, "expected {\"goTemplate\": ..., \"count\": N, \"tfPoolParent\": ...}",
                  ctx, error, RecordKey{"goTemplate", &game::ObjectInfo::goTemplate},
                  RecordKey{"count", &game::ObjectInfo::count},
                  RecordKey{"tfPoolParent", &game::ObjectInfo::tfPoolParent}))
    return false;
  if (info.count < 0) {
    error = "count: must not be negative";
    return false;
  }
  out = info;
  return true;
}
