/*
 * Sizes a disc from the area of the bodies, winds evenly spaced spots through it, and covers a
 * rectangle with staggered rows, keeping no state between calls.
 */
#include "bench/CrowdLayout.h"

#include <cmath>

namespace bench {
namespace {
constexpr float kPi = 3.14159265f;
}

float DiscRadius(double area, float packing) {
  return static_cast<float>(std::sqrt(area / packing / kPi));
}

std::vector<engine::Vec2> DiscSpots(size_t count, float radius) {
  std::vector<engine::Vec2> spots;
  if (count == 0) return spots;
  // Each spot owns spacing * spacing of the disc's area: radius 10 and 100 spots give a spacing of
  // about 1.77.
  const float spacing = radius * std::sqrt(kPi / static_cast<float>(count));
  const float perTurn = spacing / (2 * kPi);
  spots.reserve(count);
  float angle = 2 * kPi;  // one turn out
  while (spots.size() < count) {
    const float r = perTurn * angle;
    spots.push_back({r * std::cos(angle), r * std::sin(angle)});
    // Divides the wanted arc length by the spiral's arc length per radian, so the gaps stay even
    // as r grows.
    angle += spacing / std::sqrt(r * r + perTurn * perTurn);
  }
  return spots;
}

std::vector<engine::Vec2> RectangleSpots(engine::Vec2 min, engine::Vec2 max, float cellArea) {
  // A hexagonal cell of side spacing s covers s * s * sqrt(3) / 2.
  const float spacing = std::sqrt(cellArea * 2 / std::sqrt(3.0f));
  const float rowStep = spacing * std::sqrt(3.0f) / 2;
  std::vector<engine::Vec2> spots;
  int row = 0;
  for (float y = min.y + rowStep / 2; y <= max.y; y += rowStep, ++row)
    for (float x = min.x + (row % 2 ? spacing : spacing / 2); x <= max.x; x += spacing)
      spots.push_back({x, y});
  return spots;
}

}  // namespace bench
