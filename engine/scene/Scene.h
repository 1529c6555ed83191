#pragma once
// Scene: the loaded set of scene objects, the templates that come with it, and the per-frame
// dispatch lists the frame loop walks.
//
// Structural changes are deferred: Destroy() marks an object and the destruction takes effect in
// CommitDestroys() at the end of the frame, in three steps for the whole batch: every running
// behaviour gets OnDisabled, then every created behaviour gets OnDestroyed, then the objects are
// freed (their Refs turn to none). So every behaviour is disabled before any is destroyed, and
// services stay reachable while others run their destroy-time work.
//
// Find-all order is depth-first over the root objects in order, each object before its children,
// behaviours in the order they were attached. Only objects active in hierarchy are found.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();  // frees everything without calls; the engine unloads with DestroyAll() first
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }

  // ---- objects ----
  // A new active root object (or child of `parent`); behaviours added to it are created at once.
  SceneObject& CreateObject(std::string name = "New Object", SceneObject* parent = nullptr);
  // Adopts a built object tree as a root (scene loading); activity calls follow at once.
  SceneObject& AdoptRoot(std::unique_ptr<SceneObject> root);
  // Copies `source` whole (children, behaviours and their current field values) at a world
  // position with no rotation. The copy is named "<source name>(Clone)"; references between
  // parts of the source point to the matching parts of the copy. It is active if the source is.
  //
  // Runaway cloning (copies that clone themselves) cannot exhaust memory or the stack: once the
  // frame has created kMaxClonedPerFrame objects by cloning (a frame ends with CommitDestroys),
  // while kMaxLiveForCloning objects and behaviours are alive, or when clones nest
  // kMaxCloneDepth deep (each asked for by the creation calls of the one before), a clone is
  // refused. The first refusal of each kind logs one line; a refused clone returns an empty
  // inactive stand-in object (the same one for every refusal while it lives), left where it is.
  SceneObject& Clone(const SceneObject& source, Vec3 position, SceneObject* parent = nullptr);
  // Far above normal play: its busiest frame clones under 2,000 objects, it keeps about 10,000
  // objects and behaviours alive, and no clone's creation calls clone again.
  static constexpr size_t kMaxClonedPerFrame = 100000;
  static constexpr size_t kMaxLiveForCloning = 1000000;
  static constexpr int kMaxCloneDepth = 64;
  // Takes effect at the end of the frame (CommitDestroys).
  void Destroy(SceneObject& object);
  void Destroy(Behaviour& behaviour);

  size_t RootCount() const { return roots_.size(); }
  SceneObject& Root(size_t index) const { return *roots_[index]; }

  // ---- templates: inactive objects kept outside the frame ----
  SceneObject& AddTemplate(std::unique_ptr<SceneObject> root);
  SceneObject* FindTemplate(std::string_view name) const;

  // ---- lookups ----
  // The first active object with exactly this name, or nullptr.
  SceneObject* Find(std::string_view name) const;
  template <class T>
  T* FindFirst() const {
    T* found = nullptr;
    Visit([&](SceneObject& o) {
      if (!found) found = o.GetBehaviour<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> out;
    Visit([&](SceneObject& o) {
      for (size_t i = 0; i < o.BehaviourCount(); ++i)
        if (auto* t = dynamic_cast<T*>(&o.BehaviourAt(i)); t && !IsDestroyPending(*t))
          out.push_back(t);
      return true;
    });
    return out;
  }

  // ---- frame passes (called by the frame loop) ----
  void RunPendingStarts();
  void RunPhase(PhaseBits phase);
  void CommitDestroys();
  // OnApplicationQuit to every behaviour of every object (inactive objects and disabled
  // behaviours included, templates not): the exit that follows destroys them all.
  void SendApplicationQuit();
  // OnApplicationFocus to every active and enabled behaviour of a kind that takes it.
  void SendApplicationFocus(bool hasFocus);
  // Destroys every object with its calls (scene unload, application exit), then the templates.
  void DestroyAll();

  size_t DispatchCount(PhaseBits phase) const;

  // ---- used by SceneObject and Behaviour ----
  void BehaviourBecameActive(Behaviour& b);
  void BehaviourBecameInactive(Behaviour& b, bool objectDeactivated);

 private:
  friend class SceneObject;  // re-parenting moves roots in and out
  // Depth-first over active objects; `fn` returns false to stop.
  template <class Fn>
  void Visit(Fn&& fn) const {
    for (auto& root : roots_)
      if (!VisitTree(*root, fn)) return;
  }
  template <class Fn>
  static bool VisitTree(SceneObject& o, Fn& fn) {
    if (!o.ActiveInHierarchy()) return true;
    if (!fn(o)) return false;
    for (size_t i = 0; i < o.ChildCount(); ++i)
      if (!VisitTree(o.Child(i), fn)) return false;
    return true;
  }
  static bool IsDestroyPending(const Behaviour& b);

  void AddToDispatch(Behaviour& b);
  void RemoveFromDispatch(Behaviour& b);
  void CompactDispatch(int phase);
  std::unique_ptr<SceneObject> DeepCopy(const SceneObject& source);
  enum RefusalCause { kTooManyThisFrame, kTooManyAlive, kNestedTooDeep };
  SceneObject& RefuseClone(const SceneObject& source, RefusalCause cause);
  void RemapClone(SceneObject& copy);
  void DisableTree(SceneObject& o);
  void SendDestroyedTree(SceneObject& o);
  std::unique_ptr<SceneObject> Unlink(SceneObject& o);

  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<std::unique_ptr<SceneObject>> templates_;
  std::vector<Behaviour*> dispatch_[kPhaseCount];  // nulls are holes, compacted after a pass
  bool dispatchHoles_[kPhaseCount] = {};
  int dispatchDepth_[kPhaseCount] = {};
  std::vector<Ref<Behaviour>> pendingStarts_, startsRunning_;
  std::vector<Ref<SceneObject>> destroyObjects_, destroyObjectsBatch_;
  std::vector<Ref<Behaviour>> destroyBehaviours_, destroyBehavioursBatch_;
  std::vector<std::pair<const Trackable*, Trackable*>> cloneMap_;  // scratch, reused
  size_t clonedThisFrame_ = 0;
  int cloneDepth_ = 0;
  bool refusalLogged_[3] = {};
  Ref<SceneObject> refusedStandIn_;
};

// The scene the frame loop is running, or nullptr when no engine exists.
Scene* ActiveScene();

}  // namespace engine
