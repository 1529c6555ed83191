/*
 * Counts the flash timer down and sets the sprite's flash amount to match. A pause freezes both,
 * so a flash under way stays visible until play resumes.
 */
#include "game/combat/SpriteFlasher.h"

#include "engine/loop/Time.h"
#include "game/core/TimeManager.h"

namespace game {

void SpriteFlasher::OnStart() {
  spriteRenderer = Object().GetBehaviourInChildren<engine::SpriteRenderer>();
}

void SpriteFlasher::OnFrame() {
  if (TimeManager::IsPaused()) return;
  engine::SpriteRenderer* renderer = spriteRenderer.Get();
  if (flashTimer > 0) {
    flashTimer -= engine::Time::DeltaTime();
    if (renderer) renderer->SetFlashAmount(1);
  } else if (renderer) {
    renderer->SetFlashAmount(0);
  }
}

}  // namespace game
