#include "app/Bot.h"

#include <array>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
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
// Moments ahead at which each heading is judged, with how much each counts: the near future
// matters most, the farther look tells a gap that stays open from one that is closing.
constexpr float kLookAhead[] = {0.25f, 0.6f, 1.0f, 1.6f};
constexpr float kLookWeight[] = {1.0f, 0.8f, 0.6f, 0.4f};
// Turning away from the current course costs this much danger at most: enough to stop
// flickering between two headings that score alike, small beside a foe close ahead.
constexpr float kTurnCost = 0.15f;
// Past this distance from where the run started, headings away from it cost more, so the walk
// stays over one stretch of field.
constexpr float kHomeRadius = 30;
// Gems within this many units draw the bot: a careful player gathers what lies near when the
// way there is safe. The pull is small beside the danger of a foe close by.
constexpr float kGemAwareness = 6;
constexpr float kGemPull = 3.0f;
constexpr float kGemLookAhead = 0.5f;

// A heading's score made worse by `factor` (at least 1), whatever its sign: a lure that
// outweighs the danger scores below zero, and multiplying that by the factor would make turning
// look better instead of worse (the bot then flips between two opposite headings every frame and
// stands still among foes).
float Worse(float score, float factor) { return score >= 0 ? score * factor : score / factor; }

float SpeedOf(const engine::SceneObject& object, float fallback) {
  const auto* controller = object.GetBehaviour<game::CharacterController>();
  return controller ? controller->MaxSpeed : fallback;
}

}  // namespace

float Bot::Lure(engine::Vec2 hero, engine::Vec2 direction, float heroSpeed) const {
  const engine::Vec2 probe = hero + direction * (heroSpeed * kGemLookAhead);
  float lure = 0;
  for (const engine::Vec2& gem : gems_) lure += kGemPull / ((probe - gem).Magnitude() + 0.5f);
  return lure;
}

void Bot::SeeGems(engine::Vec2 hero) {
  gems_.clear();
  engine::Scene& scene = engine::Engine::Current().ActiveScene();
  if (gemScene_ != &scene) {
    gemScene_ = &scene;
    gemPool_ = scene.Find("Gem Pool");
  }
  const engine::SceneObject* pool = gemPool_.Get();
  if (!pool) return;
  for (size_t i = 0; i < pool->ChildCount(); ++i) {
    const engine::SceneObject& gem = pool->Child(i);
    if (!gem.ActiveSelf()) continue;
    const engine::Vec2 at = gem.Position().xy();
    if ((at - hero).SqrMagnitude() <= kGemAwareness * kGemAwareness) gems_.push_back(at);
  }
}

float Bot::Danger(engine::Vec2 hero, engine::Vec2 direction, float heroSpeed) const {
  float danger = 0;
  for (size_t i = 0; i < std::size(kLookAhead); ++i) {
    const float t = kLookAhead[i];
    const engine::Vec2 probe = hero + direction * (heroSpeed * t);
    for (const Threat& threat : threats_) {
      // A foe closes in on the hero at its own speed: what counts is the gap left by then.
      const float gap = std::max((probe - threat.position).Magnitude() - threat.speed * t, 0.1f);
      danger += kLookWeight[i] / (gap * gap);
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

  threats_.clear();
  for (const auto& target : game::Targettable::AllTargets()) {
    const game::Targettable* t = target.Get();
    if (!t) continue;
    const engine::Vec2 position = t->Object().Position().xy();
    if ((position - hero).SqrMagnitude() > kAwareness * kAwareness) continue;
    threats_.push_back({position, SpeedOf(t->Object(), 1)});
  }

  SeeGems(hero);
  engine::Vec2 direction = Wander(hero, seconds);
  if (!threats_.empty() || !gems_.empty()) {
    float best = 0;
    const bool farFromHome = hero.Magnitude() > kHomeRadius;
    const engine::Vec2 outward = farFromHome ? hero.Normalized() : engine::Vec2{};
    for (const engine::Vec2& candidate : kHeadingDirections) {
      float score = Danger(hero, candidate, heroSpeed) - Lure(hero, candidate, heroSpeed);
      score = Worse(score, 1 + kTurnCost * (1 - engine::Vec2::Dot(candidate, last_)) / 2);
      if (farFromHome)
        score = Worse(score, 1 + 0.5f * (1 + engine::Vec2::Dot(candidate, outward)) / 2);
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
