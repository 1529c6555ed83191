/*
 * Owns a scene's object trees and templates and drives the life of their behaviours. Activation
 * runs OnCreated and OnEnabled, queues OnStart for RunPendingStarts, and then enters the behaviour
 * in one dispatch list per phase, which RunPhase walks. Clone copies a tree, redirects its inner
 * references and activates it. Destroy merely marks and queues; CommitDestroys later disables,
 * notifies and frees. Calls into behaviours may create, disable or destroy others, so the lists
 * tolerate change during a walk and queued targets are held by Ref.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/GuardedCall.h"
#include "engine/scene/Registry.h"

namespace engine {
namespace {

int PhaseIndex(PhaseBits phase) {
  switch (phase) {
    case kPhasePhysicsStep:
      return 0;
    case kPhaseFrame:
      return 1;
    case kPhaseLateFrame:
      return 2;
  }
  return 0;
}

// Must keep the order of PhaseIndex: AddToDispatch picks a list by position here, while RunPhase
// picks it through PhaseIndex. Late frame, bit 4, is index 2 in both.
constexpr PhaseBits kPhases[kPhaseCount] = {kPhasePhysicsStep, kPhaseFrame, kPhaseLateFrame};

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}

// Frees the trees without sending OnDisabled or OnDestroyed from here; DestroyAll is the path that
// sends them.
Scene::~Scene() {
  roots_.clear();
  templates_.clear();
}

bool Scene::IsDestroyPending(const Behaviour& b) { return b.destroyPending_; }

// ---------------------------------------------------------------- objects

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(std::move(name));
  SceneObject& ref = *object;
  if (parent) {
    object->scene_ = this;
    object->parent_ = parent;
    parent->children_.push_back(std::move(object));
    // Activation comes after linking, because it can run creation calls that look at the parent or
    // the scene.
    ref.RefreshActivity();
    return ref;
  }
  return AdoptRoot(std::move(object));
}

// Takes ownership of a whole tree. The reference is taken first, since root is null once it has
// moved into roots_.
SceneObject& Scene::AdoptRoot(std::unique_ptr<SceneObject> root) {
  SceneObject& ref = *root;
  root->parent_ = nullptr;
  root->SetSceneRecursive(this, false);
  roots_.push_back(std::move(root));
  ref.RefreshActivity();
  return ref;
}

// Hands the tree's ownership to the caller, so dropping the result frees it. A parentless object
// must be in roots_; templates are kept elsewhere and would fail the assert.
std::unique_ptr<SceneObject> Scene::Unlink(SceneObject& o) {
  if (o.parent_) return o.DetachFromParent();
  auto it = std::find_if(roots_.begin(), roots_.end(),
                         [&](const std::unique_ptr<SceneObject>& r) { return r.get() == &o; });
  assert(it != roots_.end());
  std::unique_ptr<SceneObject> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

// Unlike AdoptRoot, this does not refresh activity, so adding a template starts none of its
// behaviours.
SceneObject& Scene::AddTemplate(std::unique_ptr<SceneObject> root) {
  SceneObject& ref = *root;
  root->parent_ = nullptr;
  root->SetSceneRecursive(this, true);
  templates_.push_back(std::move(root));
  return ref;
}

// With duplicate names the template added first wins; null when there is none.
SceneObject* Scene::FindTemplate(std::string_view name) const {
  for (auto& t : templates_)
    if (t->Name() == name) return t.get();
  return nullptr;
}

SceneObject* Scene::Find(std::string_view name) const {
  SceneObject* found = nullptr;
  Visit([&](SceneObject& o) {
    if (o.Name() == name) found = &o;
    return found == nullptr;
  });
  return found;
}

// ---------------------------------------------------------------- cloning

std::unique_ptr<SceneObject> Scene::DeepCopy(const SceneObject& source) {
  // Copies the tree depth first and records each source and copy pair in cloneMap_. References
  // still point into the source until RemapClone runs. Parts already marked for destruction are
  // left out, so they get no pair.
  auto copy = std::make_unique<SceneObject>(source.name_);
  // Counts objects, not Clone calls: a template with three children uses up four.
  ++clonedThisFrame_;
  cloneMap_.emplace_back(&source, copy.get());
  copy->tag_ = source.tag_;
  copy->activeSelf_ = source.activeSelf_;
  copy->localPosition_ = source.localPosition_;
  copy->localRotation_ = source.localRotation_;
  copy->localScale_ = source.localScale_;
  copy->behaviours_.reserve(source.behaviours_.size());
  for (auto& b : source.behaviours_) {
    if (b->destroyPending_) continue;
    std::unique_ptr<Behaviour> bc = b->kind_->clone(*b);
    bc->object_ = copy.get();
    bc->kind_ = b->kind_;
    cloneMap_.emplace_back(b.get(), bc.get());
    copy->behaviours_.push_back(std::move(bc));
  }
  copy->children_.reserve(source.children_.size());
  for (auto& c : source.children_) {
    if (c->destroyPending_) continue;
    auto cc = DeepCopy(*c);
    cc->parent_ = copy.get();
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

// Needs the finished map, hence a second pass: a behaviour may reference a sibling that is copied
// after it.
void Scene::RemapClone(SceneObject& copy) {
  CloneMap map(cloneMap_);
  for (auto& b : copy.behaviours_)
    for (const FieldInfo& f : b->kind_->fields)
      if (f.remap) f.remap(*b, map);
  for (auto& c : copy.children_) RemapClone(*c);
}

SceneObject& Scene::Clone(const SceneObject& source, Vec3 position, SceneObject* parent) {
  // The limits are tested before copying, so the last tree let through may carry the count past
  // its limit. CommitDestroys resets the per-frame count.
  if (clonedThisFrame_ >= kMaxClonedPerFrame) return RefuseClone(source, kTooManyThisFrame);
  if (LivenessTable::LiveCount() >= kMaxLiveForCloning) return RefuseClone(source, kTooManyAlive);
  if (cloneDepth_ >= kMaxCloneDepth) return RefuseClone(source, kNestedTooDeep);
  cloneMap_.clear();
  std::unique_ptr<SceneObject> copy = DeepCopy(source);
  RemapClone(*copy);
  // The map is shared by all clones of this scene, and activation below may start a nested Clone,
  // so nothing may depend on it after this point.
  cloneMap_.clear();
  copy->name_ += "(Clone)";
  SceneObject& ref = *copy;
  copy->SetSceneRecursive(this, false);
  if (parent) {
    copy->parent_ = parent;
    parent->children_.push_back(std::move(copy));
  } else {
    roots_.push_back(std::move(copy));
  }
  // Placed before activation, so OnCreated and OnEnabled already see the final position. The
  // rotation copied from the source is replaced by 0.
  ref.SetPosition(position);
  ref.SetRotation(0);
  ++cloneDepth_;  // creation calls run here and may clone again
  ref.RefreshActivity();
  --cloneDepth_;
  return ref;
}

SceneObject& Scene::RefuseClone(const SceneObject& source, RefusalCause cause) {
  if (!refusalLogged_[cause]) {
    refusalLogged_[cause] = true;
    if (cause == kTooManyThisFrame)
      log::Error(
          "scene \"{}\": more than {} objects cloned in one frame; cloning \"{}\" and any more "
          "in such a frame is refused (do copies clone themselves?)",
          name_, kMaxClonedPerFrame, source.Name());
    else if (cause == kTooManyAlive)
      log::Error(
          "scene \"{}\": {} objects and behaviours alive; cloning \"{}\" and any more is "
          "refused until fewer live (do copies clone themselves?)",
          name_, kMaxLiveForCloning, source.Name());
    else
      log::Error(
          "scene \"{}\": clones nested {} deep, each made as the one before was created; "
          "cloning \"{}\" that deep is refused (do copies clone themselves?)",
          name_, kMaxCloneDepth, source.Name());
  }
  SceneObject* standIn = refusedStandIn_.Get();
  if (!standIn || standIn->DestroyPendingInHierarchy()) {
    standIn = &CreateObject("(refused clone)");
    refusedStandIn_ = standIn;
  }
  // Repeated on each refusal, because an earlier caller may have switched the shared object on.
  standIn->SetActive(false);
  return *standIn;
}

// ---------------------------------------------------------------- activity and dispatch

void Scene::BehaviourBecameActive(Behaviour& b) {
  if (!b.created_) {
    // Set before the call, so a nested activation cannot run OnCreated twice. OnCreated runs even
    // for a behaviour that is switched off.
    b.created_ = true;
    b.RegisterAsService();
    GuardedCall(b, "OnCreated", [&] { b.OnCreated(); });
  }
  // Tested after OnCreated, which may have disabled or destroyed the behaviour or already brought
  // it live.
  if (!b.enabled_ || b.live_ || b.destroyPending_ || !b.object_->ActiveInHierarchy()) return;
  b.live_ = true;
  GuardedCall(b, "OnEnabled", [&] { b.OnEnabled(); });
  if (!b.live_) return;  // disabled again inside OnEnabled
  if (b.started_) {
    AddToDispatch(b);
  } else if (!b.startQueued_) {
    // Switching off and on again before the start runs must not queue a second entry.
    b.startQueued_ = true;
    pendingStarts_.emplace_back(&b);
  }
}

void Scene::BehaviourBecameInactive(Behaviour& b, bool objectDeactivated) {
  // A routine stops for good when its object is deactivated, even if it comes back later.
  if (objectDeactivated) b.StopAllRoutines();
  // A behaviour that never went live gets no OnDisabled, which keeps the call paired with
  // OnEnabled.
  if (!b.live_) return;
  b.live_ = false;
  RemoveFromDispatch(b);
  GuardedCall(b, "OnDisabled", [&] { b.OnDisabled(); });
}

void Scene::AddToDispatch(Behaviour& b) {
  for (int i = 0; i < kPhaseCount; ++i) {
    // An index of 0 or more means it is already listed; adding it again would run it twice per
    // pass.
    if (!(b.kind_->phases & kPhases[i]) || b.dispatchIndex_[i] >= 0) continue;
    b.dispatchIndex_[i] = static_cast<int32_t>(dispatch_[i].size());
    dispatch_[i].push_back(&b);
  }
}

void Scene::RemoveFromDispatch(Behaviour& b) {
  for (int i = 0; i < kPhaseCount; ++i) {
    int32_t at = b.dispatchIndex_[i];
    if (at < 0) continue;
    // The slot is emptied rather than erased, since erasing would shift later entries under a
    // running pass and make their stored indices wrong.
    dispatch_[i][at] = nullptr;
    b.dispatchIndex_[i] = -1;
    dispatchHoles_[i] = true;  // compacted once, at the next pass, not per removal
  }
}

// Closes the gaps in order and rewrites the stored indices: from A, empty, C, the entry C moves
// from index 2 to 1 and the size becomes 2. Must not run during a pass over the same list.
void Scene::CompactDispatch(int phase) {
  auto& list = dispatch_[phase];
  size_t out = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    list[i]->dispatchIndex_[phase] = static_cast<int32_t>(out);
    list[out++] = list[i];
  }
  list.resize(out);
  dispatchHoles_[phase] = false;
}

size_t Scene::DispatchCount(PhaseBits phase) const {
  const auto& list = dispatch_[PhaseIndex(phase)];
  return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](auto* b) { return b; }));
}

void Scene::RunPendingStarts() {
  // Starts queued while these run (clones made in OnStart) wait for the next frame.
  startsRunning_.swap(pendingStarts_);
  for (Ref<Behaviour>& ref : startsRunning_) {
    Behaviour* b = ref.Get();
    if (!b) continue;
    // Cleared before the checks, so a behaviour that is inactive now can queue again when it next
    // becomes active.
    b->startQueued_ = false;
    if (!b->live_ || b->started_ || b->destroyPending_) continue;
    b->started_ = true;
    GuardedCall(*b, "OnStart", [&] { b->OnStart(); });
    // OnStart may have disabled it. If it was switched off and on again inside OnStart it is
    // already listed, and AddToDispatch skips it.
    if (b->live_) AddToDispatch(*b);
  }
  startsRunning_.clear();
}

void Scene::RunPhase(PhaseBits phase) {
  int i = PhaseIndex(phase);
  auto& list = dispatch_[i];
  // The depth keeps a nested pass of the same phase from compacting the list under the outer one.
  if (dispatchDepth_[i] == 0 && dispatchHoles_[i]) CompactDispatch(i);
  ++dispatchDepth_[i];
  // Behaviours that join during the pass run from the next pass on.
  const size_t count = list.size();
  for (size_t k = 0; k < count; ++k) {
    Behaviour* b = list[k];
    // Emptied by a removal, possibly by an earlier call in this same pass.
    if (!b) continue;
    switch (phase) {
      case kPhasePhysicsStep:
        GuardedCall(*b, "OnPhysicsStep", [b] { b->OnPhysicsStep(); });
        break;
      case kPhaseFrame:
        GuardedCall(*b, "OnFrame", [b] { b->OnFrame(); });
        break;
      case kPhaseLateFrame:
        GuardedCall(*b, "OnLateFrame", [b] { b->OnLateFrame(); });
        break;
    }
  }
  if (--dispatchDepth_[i] == 0 && dispatchHoles_[i]) CompactDispatch(i);
}

void Scene::SendApplicationQuit() {
  // The exit destroys every object, hidden ones too, and their destroy-time work must know it is
  // the exit: so every behaviour hears it, on inactive objects and switched off as well (never
  // the templates, which are not destroyed). They are held by Ref: a call may destroy others.
  std::vector<Ref<Behaviour>> all;
  auto collect = [&all](auto& self, SceneObject& o) -> void {
    for (auto& b : o.behaviours_) all.emplace_back(b.get());
    for (auto& c : o.children_) self(self, *c);
  };
  for (auto& root : roots_) collect(collect, *root);
  for (Ref<Behaviour>& ref : all)
    if (Behaviour* b = ref.Get())
      GuardedCall(*b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
}

void Scene::SendApplicationFocus(bool hasFocus) {
  // Focus changes are rare, so a walk over the scene serves; each call may switch others off
  // (or even replace the scene), so they are held by Ref and checked again just before theirs.
  std::vector<Ref<Behaviour>> takers;
  Visit([&](SceneObject& o) {
    for (auto& b : o.behaviours_)
      if (b->kind_->takesApplicationFocus && b->live_ && !b->destroyPending_)
        takers.emplace_back(b.get());
    return true;
  });
  for (Ref<Behaviour>& ref : takers) {
    Behaviour* b = ref.Get();
    if (!b || !b->live_ || b->destroyPending_) continue;
    GuardedCall(*b, "OnApplicationFocus", [b, hasFocus] { b->OnApplicationFocus(hasFocus); });
  }
}

// ---------------------------------------------------------------- destruction

void Scene::Destroy(SceneObject& object) {
  if (object.destroyPending_ || object.isTemplate_) {
    if (object.isTemplate_) log::WarningOnce("templates are not destroyed: \"{}\"", object.Name());
    return;
  }
  // The mark keeps a second Destroy from queuing the object twice. It stays allocated until
  // CommitDestroys.
  object.destroyPending_ = true;
  destroyObjects_.emplace_back(&object);
}

void Scene::Destroy(Behaviour& behaviour) {
  if (behaviour.destroyPending_) return;
  behaviour.destroyPending_ = true;
  destroyBehaviours_.emplace_back(&behaviour);
}

void Scene::DisableTree(SceneObject& o) {
  // Cleared before the calls, so OnDisabled already finds its object inactive.
  o.activeInHierarchy_ = false;
  for (auto& b : o.behaviours_) BehaviourBecameInactive(*b, true);
  for (size_t i = 0; i < o.children_.size(); ++i) DisableTree(*o.children_[i]);
}

void Scene::SendDestroyedTree(SceneObject& o) {
  for (size_t i = 0; i < o.behaviours_.size(); ++i) {
    Behaviour& b = *o.behaviours_[i];
    // A behaviour whose OnCreated never ran has nothing to undo and is skipped.
    if (b.created_) GuardedCall(b, "OnDestroyed", [&] { b.OnDestroyed(); });
  }
  for (size_t i = 0; i < o.children_.size(); ++i) SendDestroyedTree(*o.children_[i]);
}

// Looks at the ancestors alone, because every object in the batch is itself pending.
static bool AncestorPending(const SceneObject& o) {
  return o.Parent() && o.Parent()->DestroyPendingInHierarchy();
}

void Scene::CommitDestroys() {
  clonedThisFrame_ = 0;  // the frame ends here
  // Destroy-time work may destroy more; those follow in further rounds of the same commit.
  while (!destroyObjects_.empty() || !destroyBehaviours_.empty()) {
    // Swapping leaves the queues empty to collect what the calls below destroy, while the batch
    // stays fixed.
    destroyObjectsBatch_.swap(destroyObjects_);
    destroyBehavioursBatch_.swap(destroyBehaviours_);

    // An object whose ancestor also goes is handled with that ancestor's tree.
    std::erase_if(destroyObjectsBatch_,
                  [](const Ref<SceneObject>& r) { return !r || AncestorPending(*r); });
    std::erase_if(destroyBehavioursBatch_, [](const Ref<Behaviour>& r) {
      return !r || r->Object().DestroyPendingInHierarchy();
    });

    // Everything in the batch is disabled before the first OnDestroyed, and nothing is freed until
    // all of those calls are done, so destroy-time code can still reach other members of the
    // batch.
    for (auto& r : destroyObjectsBatch_)
      if (r) DisableTree(*r);
    // Passing false leaves routines alone: the object itself stays active, and the scheduler drops
    // them once the behaviour is freed.
    for (auto& r : destroyBehavioursBatch_)
      if (r) BehaviourBecameInactive(*r, false);

    for (auto& r : destroyObjectsBatch_)
      if (r) SendDestroyedTree(*r);
    for (auto& r : destroyBehavioursBatch_)
      if (r && r->created_) GuardedCall(*r, "OnDestroyed", [&] { r->OnDestroyed(); });

    for (auto& r : destroyBehavioursBatch_) {
      Behaviour* b = r.Get();
      if (!b) continue;
      SceneObject& owner = *b->object_;
      std::erase_if(owner.behaviours_,
                    [b](const std::unique_ptr<Behaviour>& p) { return p.get() == b; });
      ++owner.behavioursVersion_;
    }
    for (auto& r : destroyObjectsBatch_) {
      SceneObject* o = r.Get();
      if (!o) continue;
      // The tree is freed as this goes out of scope, which turns every Ref into it to none.
      std::unique_ptr<SceneObject> owned = Unlink(*o);
    }
    destroyObjectsBatch_.clear();
    destroyBehavioursBatch_.clear();
  }
}

void Scene::DestroyAll() {
  // Objects made by destroy-time work during an unload belong to the old scene too; a few
  // rounds catch them, and anything still made after that is freed without calls.
  for (int round = 0; round < 8 && !roots_.empty(); ++round) {
    // Destroy just marks and queues, so roots_ does not change during this loop; CommitDestroys
    // removes the entries.
    for (auto& root : roots_) Destroy(*root);
    CommitDestroys();
  }
  if (!roots_.empty()) {
    log::Warning("scene \"{}\": objects kept being created while unloading; freed without calls",
                 name_);
    roots_.clear();
  }
  templates_.clear();
  pendingStarts_.clear();
  for (auto& list : dispatch_) list.clear();
}

}  // namespace engine
