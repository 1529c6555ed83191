#include "game/pools/ObjectPoolManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/pools/PoolMembership.h"

namespace game {

void ObjectPoolManager::Describe(engine::KindBuilder<ObjectPoolManager>& kind) {
  kind.Field("objectInfo", &ObjectPoolManager::objectInfo)
      .Range("count", 0, 5000)
      .ClonedOnStart("goTemplate");
}

PoolQueue& ObjectPoolManager::QueueField(int index) {
  switch (index) {
    case 0:
      return damageTxtQueue;
    case 1:
      return blueGemQueue;
    case 2:
      return redGemQueue;
    case 3:
      return enemyQueue;
    case 4:
      return deadParticleQueue;
    case 5:
      return swordQueue;
    case 6:
      return pixelMissileQueue;
    case 7:
      return blazeQueue;
    case 8:
      return boomerangQueue;
    case 9:
      return spinnerQueue;
    case 10:
      return helixQueue;
    case 11:
      return coinQueue;
    case 12:
      return yellowGemQueue;
    default:
      return explodeParticleQueue;
  }
}

void ObjectPoolManager::OnStart() {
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
  if (!source) {
    if (info.count > 0)
      engine::log::Error("ObjectPoolManager: a pool entry has no template; that pool stays empty");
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
    PoolMembership::Of(clone).waitingIn = queue->serial_;
    queue->items_.Push(&clone);
  }
  return queue;
}

int ObjectPoolManager::IndexOf(const ObjectQueue* queue) {
  for (int i = 0; i < kQueueCount; ++i)
    if (QueueField(i).get() == queue) return i;
  return -1;
}

engine::SceneObject* ObjectPoolManager::TakeNext(PoolQueue& queue, bool refillable(int index)) {
  if (!queue) return nullptr;
  if (queue->Count() <= kRefillAt) {
    const int index = IndexOf(queue.get());
    if (index >= 0 && refillable(index) && index < static_cast<int>(objectInfo.size()))
      QueueField(index) = InsertQueue(objectInfo[index]);
  }
  // `queue` is still the one passed in: a replaced queue hands out this one last object.
  while (!queue->items_.Empty()) {
    engine::Ref<engine::SceneObject> next = queue->items_.Pop();
    engine::SceneObject* object = next.Get();
    if (!object || object->IsDestroyPending()) continue;  // destroyed by someone else: skip it
    PoolMembership::Of(*object).waitingIn = 0;
    return object;
  }
  return nullptr;
}

engine::SceneObject* ObjectPoolManager::DequeueObject(PoolQueue queue) {
  constexpr auto refillable = [](int i) { return i <= 4 || i == 12; };
  engine::SceneObject* object = TakeNext(queue, refillable);
  if (object) object->SetActive(true);
  return object;
}

engine::SceneObject* ObjectPoolManager::DequeueWeapon(PoolQueue queue) {
  constexpr auto refillable = [](int i) { return i >= 5 && i <= 11; };
  return TakeNext(queue, refillable);
}

void ObjectPoolManager::EnqueueObject(engine::SceneObject& go, const PoolQueue& queue) {
  if (!queue) return;
  PoolMembership& membership = PoolMembership::Of(go);
  if (membership.waitingIn != 0) {
    ++refusedReturns_;
    return;
  }
  if (go.Parent() != &Object()) go.SetParent(&Object(), true);
  queue->items_.Push(&go);
  membership.waitingIn = queue->serial_;
  if (go.ActiveSelf()) go.SetActive(false);
}

}  // namespace game

bool engine::FieldCodec<game::ObjectInfo>::Load(game::ObjectInfo& out, const nlohmann::json& j,
                                                FieldContext& ctx, std::string& error) {
  if (!j.is_object()) {
    error = "expected {\"goTemplate\": ..., \"count\": N, \"tfPoolParent\": ...}";
    return false;
  }
  game::ObjectInfo info;
  for (auto& [key, value] : j.items()) {
    bool ok = true;
    if (key == "goTemplate")
      ok = FieldCodec<Ref<SceneObject>>::Load(info.goTemplate, value, ctx, error);
    else if (key == "count")
      ok = FieldCodec<int>::Load(info.count, value, ctx, error);
    else if (key == "tfPoolParent")
      ok = FieldCodec<Ref<SceneObject>>::Load(info.tfPoolParent, value, ctx, error);
    else {
      error = "unknown key \"" + key + "\"";
      ok = false;
    }
    if (!ok) {
      if (error.rfind(key, 0) != 0) error = key + ": " + error;
      return false;
    }
  }
  if (info.count < 0) {
    error = "count: must not be negative";
    return false;
  }
  out = info;
  return true;
}
