#pragma once
// DamageText: the floating number where a projectile hit. Taken from the damage-number pool,
// filled by DisplayDamage, it rises and fades for `_duration` seconds and goes back to the pool.
// Runs every frame, also while paused (frame time is 0 then, so it stands still).
#include <string_view>

#include "engine/render/WorldText.h"
#include "engine/scene/Registry.h"

namespace game {

class DamageText : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<DamageText>& kind);

  engine::Ref<engine::WorldText> DmgText;
  float _duration = 0.4f;  // seconds shown; also the rise speed (units/s) and the fade rate
  float _activeTime = 0;
  engine::Color alpha{1, 1, 1, 1};  // written back to the text each frame; only opacity changes
  bool isCritical = false;          // kept for the scene data; nothing reads it
  float damage = 0;                 // kept for the scene data; nothing reads it

  void DisplayDamage(float Damage, bool critical);
  // The text DisplayDamage shows, e.g. "<color=#d62938>18!</color>" for a critical 18.
  static std::string_view Markup(float Damage, bool critical, char (&buffer)[64]);

  void OnEnabled() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void FindText();
};

}  // namespace game
