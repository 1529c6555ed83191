/*
 * Keeps a tree of scene objects in which world transforms are worked out on demand while activity
 * is cached. Position, Rotation and LossyScale climb through parent_ on each call, so moving a
 * parent needs no update of its children. Activity flows downward: RefreshActivity stores the new
 * state, tells the scene which behaviours start or stop, then visits the children. SetParent
 * touches both: it hands over ownership, can restore the world transform, and ends by refreshing
 * activity.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

// A scale of about zero gives 0 instead of infinity, so inverting through a flattened axis yields
// 0 on that axis.
float SafeInverse(float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : 0.0f; }

}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children and behaviours go first, so their Refs expire before ours.
  children_.clear();
  behaviours_.clear();
  Expire();
}

// ---------------------------------------------------------------- activity

bool SceneObject::ComputeActiveInHierarchy() const {
  // Reads the parent's cached flag, so a parent must be refreshed before its children. An object
  // without a scene is never active.
  if (!activeSelf_ || isTemplate_ || !scene_) return false;
  return parent_ ? parent_->activeInHierarchy_ : true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivity();
}

void SceneObject::RefreshActivity() {
  bool now = ComputeActiveInHierarchy();
  if (now == activeInHierarchy_) return;
  // Stored before any call goes out: children compute their state from this flag, and the loops
  // compare against it to notice a nested change.
  activeInHierarchy_ = now;
  // Index loops: a call may add behaviours or children; a call that flips this object's
  // activity again has already sent the calls that follow from it, so stop here.
  for (size_t i = 0; i < behaviours_.size() && activeInHierarchy_ == now; ++i) {
    Behaviour& b = *behaviours_[i];
    if (b.destroyPending_) continue;
    if (now)
      scene_->BehaviourBecameActive(b);
    else
      scene_->BehaviourBecameInactive(b, /*objectDeactivated=*/true);
  }
  for (size_t i = 0; i < children_.size() && activeInHierarchy_ == now; ++i)
    children_[i]->RefreshActivity();
}

void SceneObject::SetSceneRecursive(Scene* scene, bool isTemplate) {
  scene_ = scene;
  isTemplate_ = isTemplate;
  for (auto& c : children_) c->SetSceneRecursive(scene, isTemplate);
}

// ---------------------------------------------------------------- behaviours

Behaviour& SceneObject::AddBehaviour(std::unique_ptr<Behaviour> behaviour, const KindInfo* kind) {
  Behaviour& ref = *behaviour;
  Attach(std::move(behaviour), kind);
  return ref;
}

void SceneObject::Attach(std::unique_ptr<Behaviour> behaviour, const KindInfo* kind) {
  assert(behaviour && kind);
  behaviour->object_ = this;
  behaviour->kind_ = kind;
  Behaviour& b = *behaviour;
  behaviours_.push_back(std::move(behaviour));
  ++behavioursVersion_;
  // The flag is only computed as true while a scene is set, hence no null check here.
  if (activeInHierarchy_) scene_->BehaviourBecameActive(b);
}

// ---------------------------------------------------------------- transform

Vec3 SceneObject::TransformPoint(Vec3 local) const {
  // Scale, then turn, then move. With the object at (10, 0), turned 90 degrees and scaled by 2,
  // local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
  Vec3 scale = LossyScale();
  Vec2 scaled{local.x * scale.x, local.y * scale.y};
  Vec2 turned = Rotated(scaled, Rotation());
  Vec3 origin = Position();
  return {origin.x + turned.x, origin.y + turned.y, origin.z + local.z * scale.z};
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  Vec3 origin = Position();
  Vec3 scale = LossyScale();
  // Undoes TransformPoint in reverse order: move back, turn back, then unscale.
  Vec2 turned = Rotated(Vec2{world.x - origin.x, world.y - origin.y}, -Rotation());
  return {turned.x * SafeInverse(scale.x), turned.y * SafeInverse(scale.y),
          (world.z - origin.z) * SafeInverse(scale.z)};
}

Vec3 SceneObject::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void SceneObject::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// Angles add up without wrapping: a local 350 under a parent at 20 reads as 370.
float SceneObject::Rotation() const {
  return parent_ ? parent_->Rotation() + localRotation_ : localRotation_;
}

void SceneObject::SetRotation(float worldDegrees) {
  localRotation_ = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees;
}

Vec3 SceneObject::LossyScale() const {
  if (!parent_) return localScale_;
  Vec3 p = parent_->LossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

// ---------------------------------------------------------------- hierarchy

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
  assert(parent_);
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::unique_ptr<SceneObject>& c) { return c.get() == this; });
  assert(it != siblings.end());
  // Ownership is taken before the erase, which would otherwise destroy this object; the erased
  // slot is already null.
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsDescendantOf(*this))) return;  // no cycles
  assert(scene_ && (!parent || parent->scene_ == scene_));
  // Read while parent_ is still the old parent, since these values depend on it.
  Vec3 position = Position();
  float rotation = Rotation();
  Vec3 scale = LossyScale();

  std::unique_ptr<SceneObject> self = parent_ ? DetachFromParent() : scene_->Unlink(*this);
  parent_ = parent;
  if (parent) {
    SetSceneRecursive(scene_, parent->isTemplate_);  // under a template it leaves the frame
    parent->children_.push_back(std::move(self));
  } else {
    scene_->AdoptRoot(std::move(self));  // refreshes activity itself
  }
  // parent_ is already the new parent, so the setters convert against it. A world scale of 3 under
  // a parent scaled by 2 becomes a local 1.5.
  if (keepWorld) {
    SetPosition(position);
    SetRotation(rotation);
    Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
    localScale_ = {scale.x * SafeInverse(ps.x), scale.y * SafeInverse(ps.y),
                   scale.z * SafeInverse(ps.z)};
  }
  RefreshActivity();
}

}  // namespace engine
