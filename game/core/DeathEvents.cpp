#include "game/core/DeathEvents.h"

#include <array>
#include <cstddef>

namespace game {
namespace {

constexpr size_t kSlots = static_cast<size_t>(DeathListener::kCount);

// Constant-initialised: there, empty, before any listener's static initialiser fills a slot.
std::array<DeathHandler, kSlots>& Handlers() {
  static constinit std::array<DeathHandler, kSlots> handlers{};
  return handlers;
}

}  // namespace

bool ListenToDeaths(DeathListener slot, DeathHandler handler) {
  Handlers()[static_cast<size_t>(slot)] = handler;
  return true;
}

DeathHandler DeathHandlerIn(DeathListener slot) { return Handlers()[static_cast<size_t>(slot)]; }

void AnnounceDeath(Death& death) {
  for (DeathHandler handler : Handlers())
    if (handler) handler(death);
}

}  // namespace game
