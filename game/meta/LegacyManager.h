#pragma once
// LegacyManager: the run bonuses raised by legacy upgrades, the chosen cat's ability and
// passive items, read by weapons, gems and the pause screen. Class-level, for the whole process;
// nothing lowers them during a run.
namespace game {

class LegacyManager {
 public:
  static inline float BonusDamage = 0;           // added damage fraction: 0.05 is +5 %
  static inline float BonusCriticalChance = 0;   // added critical chance, percent points
  static inline float BonusCriticalDamage = 0;   // added critical damage, percent points
  static inline float BonusProjectileSpeed = 1;  // projectile speed factor
  static inline float BonusGemRadius = 0;        // added gem pickup radius fraction
  static inline float BonusExp = 1;              // experience per unit of gem experience
  static inline int BonusNumHits = 0;            // added hits per projectile
};

}  // namespace game
