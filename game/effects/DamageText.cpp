/*
 * Shows a hit's number on a WorldText and animates it until the pool takes it back. DisplayDamage
 * restarts the clock and sets the marked-up text; OnFrame then moves the object along its own up
 * direction, lowers the opacity and hands the object over once the clock reaches _duration.
 */
#include "game/effects/DamageText.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/loop/Time.h"
#include "game/pools/ObjectPoolManager.h"

namespace game {

void DamageText::Describe(engine::KindBuilder<DamageText>& kind) {
  kind.Field("_duration", &DamageText::_duration)
      .Range(0.01, 10)
      .Field("isCritical", &DamageText::isCritical)
      .Field("damage", &DamageText::damage);
}

void DamageText::FindText() {
  DmgText = Object().GetBehaviour<engine::WorldText>();
  if (engine::WorldText* text = DmgText.Get()) alpha = text->GetColor();
}

void DamageText::OnEnabled() { FindText(); }
void DamageText::OnStart() { FindText(); }

// The result points into the caller's buffer, so it is valid only as long as that buffer is.
std::string_view DamageText::Markup(float Damage, bool critical, char (&buffer)[64]) {
  // The number in the shortest form that reads back the same: 18, not 18.0.
  auto end = critical
                 ? fmt::format_to_n(buffer, sizeof buffer, "<color=#d62938>{}!</color>", Damage)
                 : fmt::format_to_n(buffer, sizeof buffer, "<color=#ffffff>{}</color>", Damage);
  // fmt reports the length the whole text would have had, so it is capped at the buffer's size to
  // keep the view inside it.
  return {buffer, std::min(end.size, sizeof buffer)};
}

void DamageText::DisplayDamage(float Damage, bool critical) {
  _activeTime = 0;
  char buffer[64];
  if (engine::WorldText* text = DmgText.Get()) text->SetText(Markup(Damage, critical, buffer));
}

void DamageText::OnFrame() {
  const float dt = engine::Time::DeltaTime();
  _activeTime += dt;
  engine::SceneObject& self = Object();
  const engine::Vec2 up = engine::Rotated({0, 1}, self.Rotation());
  const engine::Vec3 p = self.Position();
  const float rise = dt * _duration;
  self.SetPosition({p.x + up.x * rise, p.y + up.y * rise, p.z});

  const float c = std::clamp(dt * _duration, 0.0f, 1.0f);
  // Each frame takes off a share of the opacity that is left, so it never falls in a straight
  // line: with 0.4, a frame of 0.02 s multiplies it by 0.992.
  alpha.a = alpha.a + (0 - alpha.a) * c;
  if (engine::WorldText* text = DmgText.Get()) text->SetColor(alpha);

  if (_duration <= _activeTime) {
    alpha.a = 1;
    ObjectPoolManager& pool = ObjectPoolManager::Instance();
    pool.EnqueueObject(self, pool.damageTxtQueue);
  }
}

}  // namespace game
