#pragma once
// Gem: an experience gem on the field, taken from its pool by LevelManager::SpawnGem.
//
// Contract: it runs also while paused, so a gem within reach is still gathered behind an open
// dialog. After DestroyTime seconds of game time it goes back to its pool, not collected in that
// frame. Within its radius (8 while a watermelon pulls, else gemRadius) it drifts to the hero;
// within kCollectDistance, measured before that frame's move, it adds its experience and goes back
// to its pool. The kind is the template's required "Kind": a blue gem gives 1 + BonusExp once, a
// red one five times, a yellow one ten times.
//
// Why: collection is by distance alone, as gems have no body, so thousands cost no physics. Near
// the hero the drift is a critically damped spring (Velocity its state, kept across pool
// returns) whose step with no frame time lands on the hero: that is how a paused frame gathers.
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
