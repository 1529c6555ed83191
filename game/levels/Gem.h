#pragma once
// Gem: an experience gem on the field, taken from its pool by LevelManager::SpawnGem.
//
// Each frame (also while paused, so a gem within reach can still arrive behind an open dialog):
//   1. once DestroyTime seconds of game time have passed since it was enabled, it goes back to
//      its pool and does nothing more this frame (so it is not collected in that frame);
//   2. within its radius (8 while a watermelon pulls, else gemRadius) it drifts to the hero:
//      beyond a radius of 5 it closes 5 % of the gap a frame, nearer it eases in on a
//      critically damped spring (Speed is the smoothing time, Velocity its state, kept across
//      pool returns); a paused frame has no frame time, and the spring's step with none lands
//      on the hero, so a gem in reach is gathered behind an open dialog;
//   3. measured before that move, within kCollectDistance it adds its experience to the level
//      manager and goes back to its pool.
// Collection is by distance alone: gems have no body, so thousands cost no physics.
//
// The kind is the template's "Kind" field ("Blue", "Red" or "Yellow", required): a blue gem
// gives 1 + BonusExp once, a red one five times, a yellow one ten times, each addition in turn.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Registry.h"

namespace game {

class Gem : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<Gem>& kind);

  enum class KIND { BLUE, RED, YELLOW };
  static constexpr float kCollectDistance = 0.4f;
  static constexpr float kWatermelonRadius = 8;
  // Above this radius the gem closes a fixed share of the gap each frame instead of easing in.
  static constexpr float kFarPullRadius = 5;
  static constexpr float kFarPullKeep = 0.95f;

  float Speed = 0.005f;
  engine::Vec2 Velocity;
  float DestroyTime = 60;
  float gemRadius = 0.5f;
  float spawnTime = 0;

  // The kind a "Kind" field's text names; false for any other text.
  static bool KindOfText(const std::string& text, KIND& kind);
  // How many times 1 + BonusExp is added when a gem of `kind` is collected.
  static int Additions(KIND kind);
  KIND Kind() const { return kind_; }

  // Attraction and collection, with the radius of this frame.
  void GetGem(float radius);

  void OnEnabled() override;
  void OnFrame() override;

 private:
  void ReturnToPool();
  KIND kind_ = KIND::YELLOW;
};

}  // namespace game

template <>
struct engine::FieldCodec<game::Gem::KIND> {
  static bool Load(game::Gem::KIND& out, const nlohmann::json& j, FieldContext&,
                   std::string& error) {
    if (j.is_string() && game::Gem::KindOfText(j.get<std::string>(), out)) return true;
    error = "expected \"Blue\", \"Red\" or \"Yellow\"";
    return false;
  }
};
