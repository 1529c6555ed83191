#pragma once
// EnemyAI: steers a foe toward the hero with a coarse, noisy update every 0.5 to 1 s, makes an
// occasional idle sound, pulls stragglers back to the far side of the hero, and returns
// ordinary enemies that drift too far to the enemy pool. After the hero's death foes steer to
// the substitute target that stands where it died.
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

class CharacterController;

class EnemyAI : public Singleton<EnemyAI> {
 public:
  static void Describe(engine::KindBuilder<EnemyAI>& kind) {
    kind.Field("RandomSounds", &EnemyAI::RandomSounds).Field("Body", &EnemyAI::Body).Required();
  }

  engine::Ref<CharacterController> characterController;
  engine::Ref<engine::SceneObject> Body;  // draws the foe; scaled to its kind's size
  float enemyMaxRange = 400;              // squared: pulled back beyond 20 units
  float timeSinceLastUpdate = 999;
  float movementNoise = 45;  // degrees either way
  float updateInterval = 1;
  std::vector<const engine::AudioClip*> RandomSounds;
  float soundCooldown = 2;
  float timeSinceSound = 0;
  float soundChance = 0.25f;

  // Ordinary enemies farther than this (squared) at an update go back to the pool, unless
  // recycleWhenFar is off (a benchmark's crowd far wider than the leash stays whole).
  static constexpr float kRecycleRange = 100;
  bool recycleWhenFar = true;
  static constexpr float kPullBack = 1.75f;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
