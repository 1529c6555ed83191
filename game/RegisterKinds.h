#pragma once

namespace game {
// Registers every behaviour kind of the game (and the engine's own) with the kind registry.
// Safe to call more than once.
void RegisterKinds();
}  // namespace game
