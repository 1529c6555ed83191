#include "app/Bot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/physics/Colliders.h"
#include "engine/scene/Scene.h"
#include "game/enemies/Targettable.h"
#include "game/player/CharacterController.h"
#include "game/player/Player.h"

namespace app {
namespace {

constexpr int kHeadings = 24;
const std::array<engine::Vec2, kHeadings> kHeadingDirections = [] {
  std::array<engine::Vec2, kHeadings> directions;
  for (int i = 0; i < kHeadings; ++i)
    directions[static_cast<size_t>(i)] = engine::Rotated({1, 0}, 360.0f * i / kHeadings);
  return directions;
}();
// The path down each heading is looked at every kStep seconds, kLooks times: close enough that
// no foe fits between two looks, far enough to see past the wall of a closing ring, so its thin
// stretches tell from its thick ones. The near future counts most.
constexpr float kStep = 0.1f;
constexpr int kLooks = 18;  // up to 1.8 s ahead
constexpr float kHorizon = kStep * kLooks;
constexpr float kNearWeight = 1.0f, kFarWeight = 0.4f;
// A look whose gap between the bodies' edges is this small or less counts as touching: every
// touching look costs the same, so a way through a crowd scores by how long it rubs against it.
constexpr float kTouchGap = 0.2f;
// Foes farther than this from a look do not count yet: the bot keeps its weapons' reach on a
// crowd instead of running from everything in sight.
constexpr float kCareGap = 2.0f;
// Turning away from the current course makes a heading look worse: by a share of its score (up
// to kTurnCost, for turning right round) and by a little more on top, so the bot does not swing
// back and forth where a lure and a danger balance.
constexpr float kTurnCost = 0.5f;
constexpr float kTurnMargin = 0.3f;
// Headings that score alike (with no foe near enough on any of them, all score zero) go to the
// one nearest the wandering course, so the bot keeps going instead of snapping to the first
// heading of the ring and back.
constexpr float kCourseCost = 0.05f;
// Past this distance from where the run started, headings away from it cost more, so the walk
// stays over one stretch of field.
constexpr float kHomeRadius = 30;
// Gems within this many units draw the bot: a careful player gathers what lies near when the
// way there is safe. They pull toward them, the nearer ones more, up to kGemPullCap near gems'
// worth; the pull of a heading fades as its danger grows past kSafeDanger.
constexpr float kGemAwareness = 10;
constexpr float kGemPull = 5.0f;
constexpr float kGemPullCap = 2.0f;
// A chest or a relic within this many units draws the bot harder than gems: each holds a weapon or
// a bonus for every weapon. The draw still fades on a dangerous way, so it goes round a crowd, not
// through it.
constexpr float kTreasureAwareness = 30;
constexpr float kTreasurePull = 6.0f;
constexpr float kSafeDanger = 3.0f;

// A heading's score made worse by `factor` (at least 1), whatever its sign: a lure that
// outweighs the danger scores below zero, and multiplying that by the factor would make turning
// look better instead of worse (the bot then flips between two opposite headings every frame and
// stands still among foes).
float Worse(float score, float factor) { return score >= 0 ? score * factor : score / factor; }

// How far the body of `object` reaches from its centre: its circle collider (on the object or on
// a child, where the foes have theirs) at its scale.
float RadiusOf(const engine::SceneObject& object, float fallback) {
  const auto* circle = object.GetBehaviour<engine::CircleCollider>();
  if (!circle) circle = object.GetBehaviourInChildren<engine::CircleCollider>();
  if (!circle) return fallback;
  const engine::Vec3 scale = circle->Object().LossyScale();
  return circle->Radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

float SpeedOf(const engine::SceneObject& object, float fallback) {
  const auto* controller = object.GetBehaviour<game::CharacterController>();
  return controller ? controller->MaxSpeed : fallback;
}

}  // namespace

float Bot::Lure(engine::Vec2 direction) const { return engine::Vec2::Dot(direction, gemPull_); }

void Bot::SeeThreats(engine::Vec2 hero, float heroSpeed, float heroRadius) {
  threats_.clear();
  for (const auto& target : game::Targettable::AllTargets()) {
    const game::Targettable* t = target.Get();
    if (!t) continue;
    const Threat threat{t->Object().Position().xy(), SpeedOf(t->Object(), 1),
                        RadiusOf(t->Object(), 0.5f) + heroRadius};
    // A foe that no look can come within kCareGap of weighs nothing: leaving it out changes no
    // score, so a foe passing in and out of sight never makes a heading jump.
    const float beyond = (heroSpeed + threat.speed) * kHorizon + threat.reach + kCareGap;
    if ((threat.position - hero).SqrMagnitude() < beyond * beyond) threats_.push_back(threat);
  }
}

void Bot::SeeGems(engine::Vec2 hero) {
  gems_.clear();
  engine::Scene& scene = engine::Engine::Current().ActiveScene();
  if (gemScene_ != &scene) {
    gemScene_ = &scene;
    gemPool_ = scene.Find("Gem Pool");
  }
  engine::Vec2 pull{};
  if (const engine::SceneObject* pool = gemPool_.Get()) {
    for (size_t i = 0; i < pool->ChildCount(); ++i) {
      const engine::SceneObject& gem = pool->Child(i);
      if (!gem.ActiveSelf()) continue;
      const engine::Vec2 at = gem.Position().xy();
      if ((at - hero).SqrMagnitude() > kGemAwareness * kGemAwareness) continue;
      gems_.push_back(at);
      const float distance = (at - hero).Magnitude();
      if (distance > 1e-4f) pull = pull + (at - hero) * (1 / (distance * (distance + 1)));
    }
  }
  const float strength = pull.Magnitude();
  gemPull_ = strength > 1e-6f ? pull * (kGemPull * std::min(strength, kGemPullCap) / strength)
                              : engine::Vec2{};
  // The nearest chest or relic in reach.
  treasure_.Update(scene, engine::Time::UnscaledDeltaTime());
  float nearest = kTreasureAwareness;
  engine::Vec2 toTreasure{};
  for (const engine::Vec2& at : treasure_.Positions())
    if (const float d = (at - hero).Magnitude(); d < nearest && d > 1e-4f) {
      nearest = d;
      toTreasure = (at - hero) * (1 / d);
    }
  if (toTreasure.SqrMagnitude() > 0) {
    gemPull_ = gemPull_ + toTreasure * kTreasurePull;
    gems_.push_back(hero + toTreasure * nearest);  // something to go for, foes or not
  }
}

float Bot::Danger(engine::Vec2 hero, engine::Vec2 direction, float heroSpeed) const {
  float danger = 0;
  for (int i = 1; i <= kLooks; ++i) {
    const float t = kStep * static_cast<float>(i);
    const float weight =
        kNearWeight + (kFarWeight - kNearWeight) * static_cast<float>(i - 1) / (kLooks - 1);
    const engine::Vec2 probe = hero + direction * (heroSpeed * t);
    for (const Threat& threat : threats_) {
      // A foe closes in on the hero at its own speed: what counts is the gap between the two
      // bodies' edges left by then.
      const float gap = std::max(
          (probe - threat.position).Magnitude() - threat.reach - threat.speed * t, kTouchGap);
      if (gap < kCareGap) danger += weight * (1 / (gap * gap) - 1 / (kCareGap * kCareGap));
    }
  }
  return danger;
}

engine::Vec2 Bot::Wander(engine::Vec2 hero, float seconds) {
  heading_ += random_.Range(-90.0f, 90.0f) * seconds;
  engine::Vec2 wander = engine::Rotated({1, 0}, heading_);
  if (hero.Magnitude() > kHomeRadius) wander = (wander + (-hero).Normalized()).Normalized();
  return wander;
}

void Bot::Steer(float seconds) {
  if (!game::Player::HasInstance()) {
    engine::Input::SimulateGamepadAxes({});
    return;
  }
  const engine::SceneObject& heroObject = game::Player::Instance().Object();
  const engine::Vec2 hero = heroObject.Position().xy();
  const float heroSpeed = SpeedOf(heroObject, 3);

  SeeThreats(hero, heroSpeed, RadiusOf(heroObject, 0.35f));
  SeeGems(hero);
  const engine::Vec2 course = Wander(hero, seconds);
  engine::Vec2 direction = course;
  if (!threats_.empty() || !gems_.empty()) {
    float best = 0;
    const bool farFromHome = hero.Magnitude() > kHomeRadius;
    const engine::Vec2 outward = farFromHome ? hero.Normalized() : engine::Vec2{};
    for (const engine::Vec2& candidate : kHeadingDirections) {
      const float danger = Danger(hero, candidate, heroSpeed);
      const float turn = (1 - engine::Vec2::Dot(candidate, last_)) / 2;  // 0 ahead, 1 behind
      float score = danger - Lure(candidate) * kSafeDanger / (kSafeDanger + danger);
      score = Worse(score, 1 + kTurnCost * turn);
      if (farFromHome)
        score = Worse(score, 1 + 0.5f * (1 + engine::Vec2::Dot(candidate, outward)) / 2);
      score += kCourseCost * (1 - engine::Vec2::Dot(candidate, course)) / 2 + kTurnMargin * turn;
      if (&candidate == kHeadingDirections.data() || score < best) {
        best = score;
        direction = candidate;
      }
    }
    // Wandering resumes from the way the bot is going once the field clears.
    heading_ = std::atan2(direction.y, direction.x) * engine::kRadToDeg;
  }
  last_ = direction;
  engine::Input::SimulateGamepadAxes(direction);
}

}  // namespace app
