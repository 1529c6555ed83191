#pragma once
// Health: the hit points of everything that can be hurt (the hero, every foe, supply boxes).
// ChangeHp is the one entry for damage and healing: a hit flashes, knocks back, may kill at once
// by the weapon system's kill effects and plays a hurt sound; at zero hit points Die tells the
// death to those who answer it (game/core/DeathEvents.h: gem and kill count, pool return, relic,
// chest, blast, effect, item), then plays the death sound and destroys all but an ordinary foe.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"

namespace game {

class Health;
class SpriteFlasher;

// The healths a damage-over-time projectile keeps hurting while they stay in its reach; a health
// that dies leaves the list of the hit that killed it.
using DamageList = std::vector<engine::Ref<Health>>;

class Health : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<Health>& kind);

  // While the boss buff is on, a boss's top speed is multiplied by this at each buff cooldown.
  static constexpr float kBossBuffSpeedFactor = 1.2f;
  // With the explosion item, a foe's death blasts in this many of a hundred deaths, hurting each
  // foe near it by this fraction of the dead foe's maximum hit points.
  static constexpr int kBlastChancePercent = 10;
  static constexpr float kBlastFraction = 0.5f;

  float currentHp = 0;
  float maxHp = 1;
  engine::Ref<SpriteFlasher> spriteFlasher;
  std::vector<const engine::AudioClip*> DeathSounds;
  std::vector<const engine::AudioClip*> HurtSounds;
  bool isDead = false;
  bool isKnockbacked = false;  // the strong push happened; never cleared
  float bossBuffcooldown = 5;
  float timeBossBuff = 0;
  bool isDefaultKnockbacked = false;  // the light push happened; never cleared
  bool isExplodeDead = false;         // this death's blast kills a neighbour: the big effect
  // Hurts pass it by: no hit points lost, no flash, push or sound (the developer's invincible
  // hero, for long measured runs). Heals still heal, and Die still kills.
  bool invincible = false;

  // v < 0 hurts, v >= 0 heals; `damageList` is the damage-over-time list of the projectile that
  // hurts, which may hold this health, or none.
  void ChangeHp(float v, DamageList* damageList = nullptr);
  // A third of the maximum back, logged as "30% Heal : <hit points>" (a heart, a passive level).
  void HealAThird();
  void Die();
  float GetHp() const { return currentHp; }
  float GetMaxHp() const { return maxHp; }

  void Knockback();
  void DefaultKnockBack();
  void InstanceDeath(DamageList* damageList);
  void Execute(DamageList* damageList);
  // The death blast of a foe of `m` maximum hit points, at the blast chance: hurts the foes
  // within 1 unit of `pos` by the blast fraction of `m` (asked for by the death's Blast answer).
  void Explode(engine::Vec2 pos, float m);
  void BossBuff();

  void OnEnabled() override;
  void OnFrame() override;

  // What a hurt does beyond this health, answered by the files that know the rest as the program
  // starts: the push away from the hero (the hero's target), a boss's buff (the foes' spawner),
  // the hero's bar once the hero is at zero (the bar). None: that part does nothing.
  static inline void (*pushAwayFromHero)(Health& hurt, float distance) = nullptr;
  static inline void (*growBoss)(Health& boss) = nullptr;
  static inline void (*hideHeroBarAtZero)() = nullptr;

 private:
  // Only a boss has a buff to grow; read once when enabled, so the thousands of ordinary foes
  // pay no tag compare every frame.
  bool isBoss_ = false;

  void LeaveDamageList(DamageList* damageList);
  void HideHealthBarIfHeroDead();
  void PushAwayFromHero(float dist);
};

}  // namespace game
