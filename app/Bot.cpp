#include "app/Bot.h"

#include <cmath>

#include "engine/input/Input.h"
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/Targettable.h"
#include "game/player/Player.h"

namespace app {

void Bot::Steer(float seconds) {
  if (!game::Player::HasInstance()) {
    engine::Input::SimulateGamepadAxes({});
    return;
  }
  const engine::Vec2 hero = game::Player::Instance().Object().Position().xy();
  // Away from every foe in reach, the nearest pushing hardest.
  engine::Vec2 away;
  for (const auto& target : game::Targettable::AllTargets()) {
    const game::Targettable* t = target.Get();
    if (!t) continue;
    const engine::Vec2 d = hero - t->Object().Position().xy();
    const float distance2 = d.SqrMagnitude();
    if (distance2 > kAwareness * kAwareness || distance2 < 1e-6f) continue;
    away += d.Normalized() * (1 / (distance2 + 0.5f));
  }
  heading_ += random_.Range(-90.0f, 90.0f) * seconds;
  const engine::Vec2 wander = engine::Rotated({1, 0}, heading_);
  // Drift back toward where the run started, so the walk stays over one stretch of field.
  const engine::Vec2 home = hero.Magnitude() > 30 ? (-hero).Normalized() * 0.5f : engine::Vec2{};
  engine::Vec2 direction = away * 4 + wander * 0.35f + home;
  if (direction.SqrMagnitude() < 0.01f) direction = wander;
  direction = direction.Normalized();
  // Keep the heading near the way the bot is going, so wandering resumes smoothly.
  if (away.SqrMagnitude() > 0.01f) {
    const float target = std::atan2(direction.y, direction.x) * engine::kRadToDeg;
    heading_ = target;
  }
  last_ = direction;
  engine::Input::SimulateGamepadAxes(direction);
}

}  // namespace app
