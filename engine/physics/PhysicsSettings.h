#pragma once
// PhysicsSettings: one per scene; applies to the physics world when it is enabled (and when a
// world is created after the scene). A scene without one gets the defaults below and a single
// layer on which everything meets.
//
// Designer fields: "Layers" (up to 16 names; the first is where colliders without a layer go),
// "IgnoredPairs" ("A:B" texts: layer pairs that neither collide nor touch), "VelocityIterations",
// "PositionIterations" (the solver's main cost lever), "AllowSleep".
#include <string>
#include <vector>

#include "engine/scene/Registry.h"

namespace engine {

class PhysicsSettings final : public Behaviour {
 public:
  static void Describe(KindBuilder<PhysicsSettings>& k);

  std::vector<std::string> Layers;
  std::vector<std::string> IgnoredPairs;
  int VelocityIterations = 8;
  int PositionIterations = 3;
  bool AllowSleep = true;

  void OnEnabled() override;
};

}  // namespace engine
