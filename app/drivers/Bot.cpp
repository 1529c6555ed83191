#include "app/drivers/Bot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/drivers/HeadingDangers.h"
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

// The circle collider of a body: on the object or on a child, where the foes have theirs.
const engine::CircleCollider* CircleOf(const engine::SceneObject& object) {
  const auto* circle = object.GetBehaviour<engine::CircleCollider>();
  if (!circle) circle = object.GetBehaviourInChildren<engine::CircleCollider>();
  return circle;
}

// How far a body reaches from its centre: its circle collider at its scale.
float RadiusOf(const engine::CircleCollider* circle, float fallback) {
  if (!circle) return fallback;
  const engine::Vec3 scale = circle->Object().LossyScale();
  return circle->Radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

float SpeedOf(const game::CharacterController* controller, float fallback) {
  return controller ? controller->MaxSpeed : fallback;
}

}  // namespace

float Bot::Lure(engine::Vec2 direction) const { return engine::Vec2::Dot(direction, gemPull_); }

Bot::Bot(uint64_t seed)
    : random_(seed ^ 0x5eedb07ull),
      circles_(CircleOf),
      controllers_([](const engine::SceneObject& object) -> const game::CharacterController* {
        return object.GetBehaviour<game::CharacterController>();
      }) {}

void Bot::SeeThreats(engine::Vec2 hero, float heroSpeed, float heroRadius) {
  threats_.clear();
  for (const auto& target : game::Targettable::AllTargets()) {
    const game::Targettable* t = target.Get();
    if (!t) continue;
    const engine::Vec2 position = t->Object().Position().xy();
    const float speed = SpeedOf(controllers_.Of(*t), 1);
    const float reach = RadiusOf(circles_.Of(*t), 0.5f) + heroRadius;
    // A foe that no look can come within kCareGap of weighs nothing: leaving it out changes no
    // score, so a foe passing in and out of sight never makes a heading jump.
    const float beyond = (heroSpeed + speed) * kHorizon + reach + kCareGap;
    const engine::Vec2 offset = position - hero;
    if (offset.SqrMagnitude() >= beyond * beyond) continue;
    threats_.emplace_back(hero, position, speed, reach);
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
  const float heroSpeed = SpeedOf(heroObject.GetBehaviour<game::CharacterController>(), 3);

  SeeThreats(hero, heroSpeed, RadiusOf(CircleOf(heroObject), 0.35f));
  SeeGems(hero);
  const engine::Vec2 course = Wander(hero, seconds);
  engine::Vec2 direction = course;
  if (!threats_.empty() || !gems_.empty()) {
    HeadingDangers dangers;
    WeighHeadings(hero, heroSpeed, threats_, dangers);
    float best = 0;
    const bool farFromHome = hero.Magnitude() > kHomeRadius;
    const engine::Vec2 outward = farFromHome ? hero.Normalized() : engine::Vec2{};
    for (size_t k = 0; k < kHeadingDirections.size(); ++k) {
      const engine::Vec2 candidate = kHeadingDirections[k];
      const float danger = dangers[k];
      const float turn = (1 - engine::Vec2::Dot(candidate, last_)) / 2;  // 0 ahead, 1 behind
      float score = danger - Lure(candidate) * kSafeDanger / (kSafeDanger + danger);
      score = Worse(score, 1 + kTurnCost * turn);
      if (farFromHome)
        score = Worse(score, 1 + 0.5f * (1 + engine::Vec2::Dot(candidate, outward)) / 2);
      score += kCourseCost * (1 - engine::Vec2::Dot(candidate, course)) / 2 + kTurnMargin * turn;
      if (k == 0 || score < best) {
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
