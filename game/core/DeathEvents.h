#pragma once
// DeathEvents: a death (the hero, a foe, a supply box) told to everything that answers it, in one
// fixed order. Health raises it; each answer lives with the service it concerns and fills its own
// slot as the program starts (ListenToDeaths), so the one who dies needs to know none of them.
//
// The order is play: a relic before the chest, the gem before the kill is counted, a foe back in
// its pool (out of play) before its blast looks for neighbours, the blast before the effect that
// shows whether it killed. It is written here and only here.
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace game {

struct Death {
  engine::SceneObject& object;
  std::string_view tag;  // the object's tag
  engine::Vec2 place;    // where it died
  float maxHp;           // its maximum hit points (a blast hurts by a share of them)
  // Filled in on the way, for those after: whether it is a foe (it has a foe's AI), and whether
  // its blast killed a neighbour.
  bool foe = false;
  bool blastKilled = false;
};

// Who hears a death, in the order they hear it.
enum class DeathListener : uint8_t {
  FoeCheck,       // enemies: a foe is an object with a foe's AI
  BossRelic,      // relics: a boss leaves a relic ("Boss Die")
  BossBuffEnds,   // enemies: a boss's death ends the boss buff
  MiniBossChest,  // treasure: a mini-boss leaves a chest
  Gem,            // levels: a foe leaves a gem
  KillCount,      // meta: the run's kill count
  PoolReturn,     // pools: an ordinary foe goes back to its pool, not away
  Blast,          // items: with the explosion item, an ordinary foe may blast its neighbours
  DeathEffect,    // effects: an ordinary foe's death effect, the big one when its blast killed
  BoxItem,        // items: a supply box leaves an item
  kCount
};

using DeathHandler = void (*)(Death&);

// Puts `handler` in `slot` (a slot holds one; a second call replaces it). Returns true, so that a
// listener's file can fill its slot in a static initialiser.
bool ListenToDeaths(DeathListener slot, DeathHandler handler);
// The handler in `slot`, or none.
DeathHandler DeathHandlerIn(DeathListener slot);
// Tells every filled slot, in the order above.
void AnnounceDeath(Death& death);

}  // namespace game
