/*
 * Samples the curve at even steps of its parameter and hands the samples to the line renderer.
 * OnStart looks up both neighbours once; if either is missing, OnFrame draws nothing.
 */
#include "game/weapons/laser/CLaserRenderer.h"

#include "engine/core/Log.h"

namespace game {

void CLaserRenderer::Describe(engine::KindBuilder<CLaserRenderer>& kind) {
  kind.Field("node_count", &CLaserRenderer::node_count).Range(0, 10000);
}

int CLaserRenderer::Segments() const {
  if (node_count > 0) return node_count;
  if (!warnedCount_)
    engine::log::Warning(
        "CLaserRenderer on \"{}\": node_count {} is not positive; drawing 1 segment",
        Object().Name(), node_count);
  warnedCount_ = true;
  return 1;
}

void CLaserRenderer::OnStart() {
  line_renderer = GetBehaviour<engine::LineRenderer>();
  bezier = GetBehaviour<CBezier>();
  if (engine::LineRenderer* line = line_renderer.Get()) line->SetPositionCount(Segments() + 1);
}

void CLaserRenderer::OnFrame() {
  engine::LineRenderer* line = line_renderer.Get();
  const CBezier* curve = bezier.Get();
  if (!line || !curve) return;
  const int segments = Segments();
  line->SetPositionCount(segments + 1);  // the same count every frame: nothing is allocated
  // The inclusive bound gives both ends: 20 segments take 21 points, from t = 0 to t = 1.
  // Segments() is at least 1, so the division is never by zero.
  for (int i = 0; i <= segments; ++i)
    line->SetPosition(i, curve->bezier(static_cast<float>(i) / static_cast<float>(segments)));
}

}  // namespace game
