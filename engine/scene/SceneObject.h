#pragma once
// SceneObject: a named, tagged object of the scene with a transform, ordered children and
// attached behaviours.
//
// Ownership: a scene owns its root objects, an object owns its children and its behaviours.
// Hold objects across frames only through Ref<SceneObject>.
//
// Activity: an object takes part in the frame only while it and all its ancestors are active
// (ActiveInHierarchy). Templates are kept outside the frame and are never active in hierarchy.
//
// Transform: local position (x, y, z), rotation about the view axis in degrees (turning from +x
// toward +y) and local scale, relative to the parent. World values compose parent and local.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Scene;

class SceneObject final : public Trackable {
 public:
  explicit SceneObject(std::string name = "New Object");
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // ---- identity ----
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // ---- activity ----
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Deactivating sends OnDisabled to every behaviour that stops running, at once; activating
  // sends OnCreated (first time) and OnEnabled, at once.
  void SetActive(bool active);
  bool IsTemplate() const { return isTemplate_; }
  bool IsDestroyPending() const { return destroyPending_; }
  // This object or one of its ancestors goes at the end of the frame.
  bool DestroyPendingInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (o->destroyPending_) return true;
    return false;
  }

  // ---- transform ----
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  // Product of the scales up the hierarchy (exact without rotated non-uniform parents).
  Vec3 LossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // ---- hierarchy ----
  SceneObject* Parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: to the scene root), appended as the last child.
  // With keepWorld the world position, rotation and scale stay; otherwise the local ones do.
  void SetParent(SceneObject* parent, bool keepWorld = true);
  size_t ChildCount() const { return children_.size(); }
  SceneObject& Child(size_t index) const { return *children_[index]; }
  // Child with this exact name (direct children only), or nullptr.
  SceneObject* FindChild(std::string_view name) const;
  bool IsDescendantOf(const SceneObject& ancestor) const;
  Scene* GetScene() const { return scene_; }

  // ---- behaviours ----
  // Attaches a new behaviour of kind T. On an active object it is created and enabled at once.
  template <class T>
  T& AddBehaviour() {
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    Attach(std::move(owned), &KindOf<T>());
    return ref;
  }
  Behaviour& AddBehaviour(std::unique_ptr<Behaviour> behaviour, const KindInfo* kind);

  // On this object.
  template <class T>
  T* GetBehaviour() const {
    for (auto& b : behaviours_)
      if (!b->destroyPending_)
        if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  // On this object or its ancestors, nearest first.
  template <class T>
  T* GetBehaviourInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->GetBehaviour<T>()) return t;
    return nullptr;
  }
  // On this object or its descendants: the object first, then depth-first in child order.
  template <class T>
  T* GetBehaviourInChildren() const {
    if (T* t = GetBehaviour<T>()) return t;
    for (auto& c : children_)
      if (T* t = c->GetBehaviourInChildren<T>()) return t;
    return nullptr;
  }
  // Every behaviour of kind T on this object and its descendants, in the same order.
  template <class T>
  void GetBehavioursInChildren(std::vector<T*>& out) const {
    for (auto& b : behaviours_)
      if (!b->destroyPending_)
        if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    for (auto& c : children_) c->GetBehavioursInChildren(out);
  }
  size_t BehaviourCount() const { return behaviours_.size(); }
  // Changes whenever a behaviour is added or removed (one added and one removed in the same
  // frame leave the count as it was, not this), for caches of what the behaviours want.
  uint32_t BehavioursVersion() const { return behavioursVersion_; }
  Behaviour& BehaviourAt(size_t index) const { return *behaviours_[index]; }

 private:
  friend class Scene;
  friend class Behaviour;
  friend class SceneLoaderAccess;

  void Attach(std::unique_ptr<Behaviour> behaviour, const KindInfo* kind);
  // Recomputes ActiveInHierarchy for this subtree and sends the calls that follow from it.
  void RefreshActivity();
  bool ComputeActiveInHierarchy() const;
  std::unique_ptr<SceneObject> DetachFromParent();
  // Marks the subtree as part of `scene` (nullptr while staged or as a template).
  void SetSceneRecursive(Scene* scene, bool isTemplate);

  std::string name_;
  std::string tag_;  // empty: no tag
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool destroyPending_ = false;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Scene* scene_ = nullptr;         // the owning scene, which outlives the object
  SceneObject* parent_ = nullptr;  // the owner of this object when not a root
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  uint32_t behavioursVersion_ = 0;
};

template <class T>
T* Behaviour::GetBehaviour() const {
  return object_->GetBehaviour<T>();
}

}  // namespace engine
