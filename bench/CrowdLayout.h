#pragma once
// Where a benchmark's crowd stands: spots packed evenly over a disc or a rectangle, sized from the
// area the crowd's bodies cover and the share of the ground they fill.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace bench {

// The share of the ground a crowd's circles cover: a crowd of mixed sizes pressing inward jams at
// about 0.84; a little looser, so most bodies start clear of their neighbours.
inline constexpr float kCrowdPacking = 0.8f;

// The radius of the disc that bodies covering `area` fill at `packing`.
float DiscRadius(double area, float packing = kCrowdPacking);

// `count` spots along an Archimedean spiral from the centre out to `radius`, evenly spaced along
// it and between its turns; the first is one spacing out, leaving the centre clear. Neighbours in
// the list are neighbours on the ground.
std::vector<engine::Vec2> DiscSpots(size_t count, float radius);

// Spots of a hexagonal lattice over the rectangle from `min` to `max`, each spot's cell of
// `cellArea` (a body's mean area over the packing), row by row.
std::vector<engine::Vec2> RectangleSpots(engine::Vec2 min, engine::Vec2 max, float cellArea);

}  // namespace bench
