#pragma once
// How dangerous each of the bot's headings looks: the path down a heading is looked at every
// kStep seconds, kLooks times, and each look adds for every foe whose body it comes within
// kCareGap of, the more the nearer (a touching look, kTouchGap or less, the most), the near
// future counting most. A foe closes in on the hero at its own speed meanwhile.
//
// Only the foes a look can come that near are weighed at it, found by bounds a little wider than
// the geometry needs: each heading adds the same terms in the same order as a look at every foe
// would, and comes to the same danger to the last bit.
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace app {

inline constexpr int kHeadings = 24;  // evenly round, the first due east
extern const std::array<engine::Vec2, kHeadings> kHeadingDirections;

// Close enough that no foe fits between two looks, far enough to see past the wall of a closing
// ring, so its thin stretches tell from its thick ones.
inline constexpr float kStep = 0.1f;
inline constexpr int kLooks = 18;  // up to 1.8 s ahead
inline constexpr float kHorizon = kStep * kLooks;
inline constexpr float kNearWeight = 1.0f, kFarWeight = 0.4f;
// Every touching look costs the same, so a way through a crowd scores by how long it rubs
// against it.
inline constexpr float kTouchGap = 0.2f;
// Farther foes do not count yet: the bot keeps its weapons' reach on a crowd instead of running
// from everything in sight.
inline constexpr float kCareGap = 2.0f;

struct Threat {
  Threat(engine::Vec2 hero, engine::Vec2 position, float speed, float reach);
  engine::Vec2 position;
  float speed;
  float reach;     // the centre distance at which the foe's body touches the hero's
  float distance;  // from the hero now
  float bearing;   // degrees, seen from the hero
};

using HeadingDangers = std::array<float, kHeadings>;

// The danger of each heading (kHeadingDirections' order) for a hero at `hero` moving at
// `heroSpeed` among `threats`.
void WeighHeadings(engine::Vec2 hero, float heroSpeed, const std::vector<Threat>& threats,
                   HeadingDangers& dangers);

}  // namespace app
