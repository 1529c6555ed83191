/*
 * Forwards a body's calls to the current world's state and falls back on the object's transform
 * and a stored velocity while there is no body to ask. Enabling just queues the body, so its calls
 * must work before it is built; disabling takes it out at once and forgets its velocity.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/WorldState.h"

namespace engine {
namespace {
using physics_detail::CurrentState;
}  // namespace

// Names must match exactly, case included. On any other value `out` keeps what it had and `error`
// is filled.
bool FieldCodec<BodyType>::Load(BodyType& out, const nlohmann::json& j, FieldContext&,
                                std::string& error) {
  static constexpr std::pair<const char*, BodyType> kNames[] = {{"Dynamic", BodyType::Dynamic},
                                                                {"Kinematic", BodyType::Kinematic},
                                                                {"Static", BodyType::Static}};
  if (j.is_string())
    for (auto& [name, type] : kNames)
      if (j.get_ref<const std::string&>() == name) {
        out = type;
        return true;
      }
  error = "expected \"Dynamic\", \"Kinematic\" or \"Static\"";
  return false;
}

void Rigidbody::Describe(KindBuilder<Rigidbody>& k) {
  k.Field("Type", &Rigidbody::Type)
      .Field("Mass", &Rigidbody::Mass)
      .Range(0, 100000)
      .Field("Density", &Rigidbody::Density)
      .Range(0, 100000)
      .Field("LinearDamping", &Rigidbody::LinearDamping)
      .Range(0, 1000)
      .Field("FixedRotation", &Rigidbody::FixedRotation)
      .Field("Bullet", &Rigidbody::Bullet)
      .Field("Crowd", &Rigidbody::Crowd);
}

void Rigidbody::OnEnabled() {
  if (auto* state = CurrentState())
    state->QueueBody(*this);
  else
    physics_detail::WarnNoWorld();
}

void Rigidbody::OnDisabled() {
  if (auto* state = CurrentState()) state->RemoveBody(*this);
  // RemoveBody does the same when a world exists; these two lines cover the case without one.
  handle_.Clear();
  velocity_ = {};
}

Rigidbody::~Rigidbody() {
  // Normally OnDisabled has run; this covers objects freed without their calls.
  if (handle_.Built() || handle_.queued)
    if (auto* state = CurrentState()) state->RemoveBody(*this);
}

bool Rigidbody::InWorld() const {
  auto* state = CurrentState();
  return state && state->HasBody(*this);
}

Vec2 Rigidbody::Velocity() const {
  Vec2 v;
  if (auto* state = CurrentState())
    if (state->GetVelocity(*this, v)) return v;
  return velocity_;
}

void Rigidbody::SetVelocity(Vec2 velocity) {
  // CreateBody reads this copy, so a velocity set while the body is still queued reaches it once
  // it is built.
  velocity_ = velocity;
  if (auto* state = CurrentState()) state->SetVelocity(*this, velocity);
}

Vec2 Rigidbody::Position() const {
  Vec2 p;
  if (auto* state = CurrentState())
    if (state->GetPosition(*this, p)) return p;
  return Object().Position().xy();
}

void Rigidbody::SetPosition(Vec2 position) {
  // The object moves first, because TeleportToObject reads the new place from it. Its z is kept,
  // as the body knows just x and y.
  Object().SetPosition({position.x, position.y, Object().Position().z});
  if (auto* state = CurrentState()) state->TeleportToObject(*this);
}

float Rigidbody::Rotation() const {
  // BodyOf gives nullptr for a crowd body, so its angle comes from the object.
  if (auto* state = CurrentState())
    if (b2Body* body = state->BodyOf(*this)) return body->GetAngle() * kRadToDeg;
  return Object().Rotation();
}

void Rigidbody::SetRotation(float degrees) {
  Object().SetRotation(degrees);
  if (auto* state = CurrentState()) state->TeleportToObject(*this);
}

}  // namespace engine
