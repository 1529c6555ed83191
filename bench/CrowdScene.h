#pragma once
// The real main scene, headless, with a crowd of ordinary foes packed around a hero that
// outlasts the benchmark: what the whole-frame benchmarks time.
//
// The crowd is the spawner's own: every foe comes out of the pool dressed by
// EnemySpawnManager::SpawnEnemyAt as one of the kinds its waves and rings send (0, 1, 2, 4, 5,
// in turn, a wave's worth of each), at that kind's real size. The foes are laid out in a disc
// whose area their colliders fill at a pressing crowd's density, so a bigger crowd is a wider
// disc, not a denser one.
//
// Such a disc is far wider than the game's leashes (foes farther than 10 units from the hero go
// back to the pool, farther than 20 are pulled to its far side), so the crowd's foes have both
// turned off: every foe placed stays in the crowd. The spawner is switched off too, so the crowd
// is exactly the size asked for, frame after frame (LiveFoes()).
#include <cstddef>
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
  // Takes `count` foes from the pool onto the crowd's disc, then lets them settle. With
  // `hitPoints` above 0 each foe gets that many, so a crowd under fire stays whole.
  void PlaceCrowd(int count, float hitPoints = 0);
  void Frame() { engine_.RunFrame(kStep); }

  // Foes in play now (the target registry: every active foe, nothing else).
  static size_t LiveFoes();
  // The placed crowd: its disc's radius and the smallest and largest foe (collider radii).
  float DiscRadius() const { return discRadius_; }
  float SmallestFoe() const { return smallestFoe_; }
  float LargestFoe() const { return largestFoe_; }

  engine::Engine& Engine() { return engine_; }
  engine::PhysicsWorld& Physics() { return physics_; }

 private:
  engine::Engine engine_;
  engine::PhysicsWorld physics_;
  engine::AudioSystem audio_{engine::AudioBackend::Silent};
  engine::RenderSystem render_;  // headless, as the game's headless runs
  std::string error_;
  float discRadius_ = 0, smallestFoe_ = 0, largestFoe_ = 0;
};

// A quiet log, stored settings in memory, the game's kinds and sprites: what a benchmark of the
// main scene sets up before its engine starts, as the game does; returns the engine's options.
engine::EngineOptions PrepareMainSceneBench();

// Peak resident memory is measured per benchmark case: StartPeakResident() forgets the peak so
// far (and hands freed memory back to the system first, so an earlier, bigger case does not
// show in a later one's figure); PeakResidentMegabytes() is the peak since.
void StartPeakResident();
double PeakResidentMegabytes();

}  // namespace bench
