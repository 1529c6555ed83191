#pragma once
// PhysicsSettings: one per scene; applies to the physics world when it is enabled (and when a
// world is created after the scene). A scene without one gets the defaults below and a single
// layer on which everything meets.
//
// Designer fields: "Layers" (up to 16 names; the first is where colliders without a layer go),
// "IgnoredPairs" ("A:B" texts: layer pairs that neither collide nor touch), "QuietStayPairs"
// ("A:B" texts: layer pairs that push each other but report no solid stays, as foes in a crowd),
// "VelocityIterations", "PositionIterations" (the solver's main cost lever), "AllowSleep",
// "ContinuousPhysics" (sweeps dynamic bodies against static ones so fast bodies do not tunnel
// through walls; a world of slow bodies and no walls can turn it off and save a pass over every
// contact each step), "CrowdSolver" (default true: bodies marked "Crowd" go to the crowd
// solver; false puts them in Box2D like any other body, to compare the two).
#include <string>
#include <vector>

#include "engine/scene/Registry.h"

namespace engine {

class PhysicsSettings final : public Behaviour {
 public:
  static void Describe(KindBuilder<PhysicsSettings>& k);

  // What a world without settings, or with iterations out of range, solves with.
  static constexpr int kDefaultVelocityIterations = 8;
  static constexpr int kDefaultPositionIterations = 3;

  std::vector<std::string> Layers;
  std::vector<std::string> IgnoredPairs;
  std::vector<std::string> QuietStayPairs;
  int VelocityIterations = kDefaultVelocityIterations;
  int PositionIterations = kDefaultPositionIterations;
  bool AllowSleep = true;
  bool ContinuousPhysics = true;
  bool CrowdSolver = true;

  void OnEnabled() override;
};

}  // namespace engine
