/*
 * Keeps a collider's shape in the physics world in step with its component. Enabling and Refresh
 * only queue the shape for building, while disabling removes it at once. With no current world,
 * enabling warns and the other calls skip the physics work.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/WorldState.h"

namespace engine {
namespace {
using physics_detail::CurrentState;
}  // namespace

void Collider::OnEnabled() {
  if (auto* state = CurrentState())
    state->QueueCollider(*this);
  else
    physics_detail::WarnNoWorld();
}

void Collider::OnDisabled() {
  if (auto* state = CurrentState()) state->RemoveCollider(*this);
  handle_.Clear();
}

Collider::~Collider() {
  // Normally OnDisabled has run; this covers objects freed without their calls.
  if (handle_.Built() || handle_.queued)
    if (auto* state = CurrentState()) state->RemoveCollider(*this);
}

void Collider::Refresh() {
  auto* state = CurrentState();
  if (!state) return;
  state->RemoveCollider(*this);
  // A disabled collider is only removed; OnEnabled queues it again later.
  if (IsActiveAndEnabled()) state->QueueCollider(*this);
}

void Collider::Resize() {
  auto* state = CurrentState();
  if (!state || !state->Owns(handle_)) return;  // built later, at the new size
  // False means the shape could not change in place, so it is rebuilt and its contacts begin
  // again.
  if (!state->Resize(*this)) Refresh();
}

void Collider::SetLayer(std::string layer) {
  Layer = std::move(layer);
  if (auto* state = CurrentState()) state->Refilter(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  return physics_detail::NearestLiveRigidbody(Object());
}

bool Collider::InWorld() const {
  auto* state = CurrentState();
  return state && state->Owns(handle_);
}

}  // namespace engine
