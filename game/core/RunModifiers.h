#pragma once
// RunModifiers: what raises or switches on a whole run beyond any one weapon, held in one place:
// the bonuses the legacy upgrades, the chosen cat's ability and the passive items add, and the
// switches the passive items turn on. Nothing lowers them during a run; each run starts them
// afresh (Reset: a new engine and every request for the main scene), after which the stored
// upgrade levels set five of the bonuses again as the legacy screen's service starts.
//
// Scene data may switch some of them on from the run's start: the behaviours that hold such
// fields hand them over (TurnOn) as they come into play.
namespace game {

struct RunSwitches {
  bool isExecuted = false;       // foes at 5 % health die when hit
  bool isInstanceDeath = false;  // 1 % instant kill
  bool isKnockback = false;      // a hit pushes the foe away once
  bool isGemUpgrade = false;     // better gem odds
  bool isExplode = false;        // killed foes may explode
  bool isRegen = false;          // the hero regains 1 % of its maximum health per second
  bool isDecrease = false;       // foes spawn with 5 % less health

  // Switches on what `other` has on; nothing is switched off.
  void TurnOn(const RunSwitches& other);
};

struct RunModifiers : RunSwitches {
  float BonusDamage = 0;           // added damage fraction: 0.05 is +5 %
  float BonusCriticalChance = 0;   // added critical chance, percent points
  float BonusCriticalDamage = 0;   // added critical damage, percent points
  float BonusProjectileSpeed = 1;  // projectile speed factor
  float BonusGemRadius = 0;        // added gem pickup radius fraction
  float BonusExp = 1;              // experience per unit of gem experience
  int BonusNumHits = 0;            // added hits per projectile

  // The run's modifiers (one for the process).
  static RunModifiers& Current();
  // Every modifier back to a new process's value.
  static void Reset();
};

}  // namespace game
