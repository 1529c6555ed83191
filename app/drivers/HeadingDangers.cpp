#include "app/drivers/HeadingDangers.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// How much wider the bounds that rule a foe out are than the geometry needs, for the rounding of
// what they are computed from.
constexpr float kBoundSlack = 0.05f;        // units
constexpr float kBoundSlackDegrees = 1.0f;  // of bearing
constexpr float kDegreesPerHeading = 360.0f / kHeadings;

// The heading nearest a bearing in degrees (-180 to 180).
int NearestHeading(float bearing) {
  return (static_cast<int>(bearing / kDegreesPerHeading + kHeadings + 0.5f)) % kHeadings;
}

// kStepReach[m]: the cosine of the least angle between a foe's bearing and the heading m steps
// from the one nearest it (half a step less than m steps, less the slack). A probe of that
// heading at distance r from the hero comes within `care` of a foe at distance d only if this
// cosine is at least (d² + r² - care²) / 2dr.
const std::array<float, kHeadings / 2 + 1> kStepReach = [] {
  std::array<float, kHeadings / 2 + 1> reach;
  for (size_t m = 0; m < reach.size(); ++m) {
    const float degrees = std::clamp(
        kDegreesPerHeading * (static_cast<float>(m) - 0.5f) - kBoundSlackDegrees, 0.0f, 180.0f);
    reach[m] = std::cos(degrees * engine::kDegToRad);
  }
  return reach;
}();

}  // namespace

const std::array<engine::Vec2, kHeadings> kHeadingDirections = [] {
  std::array<engine::Vec2, kHeadings> directions;
  for (int i = 0; i < kHeadings; ++i)
    directions[static_cast<size_t>(i)] = engine::Rotated({1, 0}, 360.0f * i / kHeadings);
  return directions;
}();

Threat::Threat(engine::Vec2 hero, engine::Vec2 position, float speed, float reach)
    : position(position),
      speed(speed),
      reach(reach),
      distance((position - hero).Magnitude()),
      bearing(std::atan2(position.y - hero.y, position.x - hero.x) * engine::kRadToDeg) {}

void WeighHeadings(engine::Vec2 hero, float heroSpeed, const std::vector<Threat>& threats,
                   HeadingDangers& dangers) {
  dangers.fill(0);
  std::array<engine::Vec2, kHeadings> probes;
  for (int i = 1; i <= kLooks; ++i) {
    const float t = kStep * static_cast<float>(i);
    const float weight =
        kNearWeight + (kFarWeight - kNearWeight) * static_cast<float>(i - 1) / (kLooks - 1);
    for (size_t k = 0; k < probes.size(); ++k)
      probes[k] = hero + kHeadingDirections[k] * (heroSpeed * t);
    const float radius = heroSpeed * t;  // every probe is this far out
    for (const Threat& threat : threats) {
      // A probe farther than `care` from the foe leaves a gap of kCareGap or more.
      const float care = kCareGap + threat.reach + threat.speed * t + kBoundSlack;
      if (std::fabs(threat.distance - radius) >= care) continue;  // the probes pass it by
      // The headings whose probe can come within `care`: those up to `steps` either side of the
      // heading nearest the foe's bearing.
      int steps = kHeadings / 2;
      const float across = 2 * threat.distance * radius;
      if (across > 1e-6f) {
        const float cosine =
            (threat.distance * threat.distance + radius * radius - care * care) / across;
        steps = 0;
        while (steps < kHeadings / 2 && kStepReach[static_cast<size_t>(steps) + 1] >= cosine)
          ++steps;
      }
      const int count = std::min(2 * steps + 1, kHeadings);
      size_t k =
          static_cast<size_t>(NearestHeading(threat.bearing) + kHeadings - steps) % kHeadings;
      for (int n = 0; n < count; ++n, k = k + 1 == kHeadings ? 0 : k + 1) {
        // A foe closes in on the hero at its own speed: what counts is the gap between the two
        // bodies' edges left by then.
        const float gap = std::max(
            (probes[k] - threat.position).Magnitude() - threat.reach - threat.speed * t, kTouchGap);
        if (gap < kCareGap) dangers[k] += weight * (1 / (gap * gap) - 1 / (kCareGap * kCareGap));
      }
    }
  }
}

}  // namespace app
