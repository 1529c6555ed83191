#pragma once
// CLaserRenderer: draws the laser's curve (the CBezier on its object) as a polyline of
// node_count segments into the line renderer on its object: point i is bezier(i / node_count).
//
// Scene data: {"kind": "CLaserRenderer", "fields": {"node_count": 20}}
//
// A node_count below 1 is drawn as one segment, with one warning in the log:
// `CLaserRenderer on "<object>": node_count <n> is not positive; drawing 1 segment`.
#include "engine/render/LineRenderer.h"
#include "engine/scene/Registry.h"
#include "game/weapons/laser/CBezier.h"

namespace game {

class CLaserRenderer : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<CLaserRenderer>& kind);

  int node_count = 20;
  engine::Ref<engine::LineRenderer> line_renderer;
  engine::Ref<CBezier> bezier;

  void OnStart() override;
  void OnFrame() override;

 private:
  // node_count, or 1 (with the warning, once) when it is not positive.
  int Segments() const;
  mutable bool warnedCount_ = false;
};

}  // namespace game
