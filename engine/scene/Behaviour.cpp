/*
 * Passes changes of a behaviour's own switch to its scene, and its routines to the scheduler.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/Routines.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Behaviour::~Behaviour() { Expire(); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an active object only the flag changes; the scene hears nothing from here.
  if (!object_ || !object_->ActiveInHierarchy()) return;
  Scene* scene = object_->GetScene();
  if (enabled)
    scene->BehaviourBecameActive(*this);
  else
    scene->BehaviourBecameInactive(*this, /*objectDeactivated=*/false);
}

void Behaviour::StartRoutine(Routine routine) {
  RoutineScheduler::Current().Start(std::move(routine), *this);
}

}  // namespace engine
