#pragma once
// The real main scene, headless, with a crowd of ordinary foes packed around a hero that
// outlasts the benchmark: what the whole-frame benchmarks time.
//
// Foes farther than 10 units from the hero go back to the pool at their next steering update,
// so a crowd of 5,000 only stays whole if it fits inside that leash. The crowd is therefore
// dressed at one small size (the same for every size of crowd, so the figures compare): packed
// as tightly as a crowd of full-sized foes, touching the same number of neighbours each, which
// is what the physics cost depends on.
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"

namespace bench {

// Each frame lasts one physics step (0.02 s), so every timed frame includes a step: the costly
// case, where a 60 Hz frame includes one only five times out of six.
inline constexpr float kStep = 0.02f;

class CrowdScene {
 public:
  CrowdScene();  // loads the main scene and runs its first frame; check Error()
  ~CrowdScene();
  CrowdScene(const CrowdScene&) = delete;
  CrowdScene& operator=(const CrowdScene&) = delete;

  const std::string& Error() const { return error_; }
  // Takes `count` foes from the pool onto the crowd's spots, then lets them settle. With
  // `hitPoints` above 0 each foe gets that many, so a crowd under fire stays whole.
  void PlaceCrowd(int count, float hitPoints = 0);
  void Frame() { engine_.RunFrame(kStep); }

  engine::Engine& Engine() { return engine_; }
  engine::PhysicsWorld& Physics() { return physics_; }

 private:
  engine::Engine engine_;
  engine::PhysicsWorld physics_;
  engine::AudioSystem audio_{engine::AudioBackend::Silent};
  engine::RenderSystem render_;  // headless, as the game's headless runs
  std::string error_;
};

// The process's peak resident memory.
double PeakResidentMegabytes();

}  // namespace bench
