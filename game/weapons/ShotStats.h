#pragma once
// ShotStats: what a projectile flies and hits with. A weapon record holds its own (scene data,
// raised by its levels); each launch writes the record's stats with the run's bonuses into the
// projectile in one assignment (Weapon::LaunchStats). The evolution switches and bounceCount
// are the weapon's to switch on: a launch never switches off what the pooled projectile has.
namespace game {

struct ShotStats {
  float Damage = 1;
  int NumHits = 1;
  bool FacesVelocity = false;
  float ProjectileSpeed = 10;
  float CriticalChance = 0;   // percent points
  float CriticalDamage = 50;  // percent points
  float LifeSpan = 10;
  int bounceCount = 0;  // ricochets left
  bool isReflect = false;
  bool isMagnet = false;
  bool isLeech = false;
  bool isCrescendo = false;
  bool isScaleUp = false;
  float ReturnToPlayerTime = 0;
  float ReturnToPlayerDamping = 0.5f;
  float ReturnToPlayerAngle = 0;
  bool ReturnToPlayerSelfDestruct = false;

  ShotStats& Stats() { return *this; }
  const ShotStats& Stats() const { return *this; }
};

}  // namespace game
