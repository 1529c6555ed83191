#pragma once
// No error crosses a behaviour: an exception thrown by one engine call into a behaviour is
// logged, naming the call, the kind and the object, and play goes on.
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/KindInfo.h"
#include "engine/scene/SceneObject.h"

namespace engine {

template <class Fn>
void GuardedCall(Behaviour& b, const char* call, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    log::Error("{} of {} on \"{}\" failed: {}", call, b.Kind().name, b.Object().Name(), e.what());
  }
}

}  // namespace engine
