/*
 * Adds up frame time and turns it into a local x through a sine, overwriting the local y and z
 * with 0 each frame.
 */
#include "game/effects/ArrowWiggle.h"

#include <cmath>

#include "engine/loop/Time.h"
#include "engine/scene/SceneObject.h"

namespace game {

void ArrowWiggle::Describe(engine::KindBuilder<ArrowWiggle>& kind) {
  kind.Field("t", &ArrowWiggle::t);
}

void ArrowWiggle::OnFrame() {
  t += engine::Time::DeltaTime();
  Object().SetLocalPosition({std::sin(kRate * t) * kReach + kCentre, 0, 0});
}

}  // namespace game
