#pragma once
// EnemySpawnManager: the run's difficulty. On five timers of play time it throws spiral waves of
// ordinary enemies around the hero every 2 s, rings of them every minute and every five minutes,
// a mini-boss every two minutes, grows the wave size every two minutes, and sends a boss each
// time the kill count reaches the next boss threshold (RunCounters::kKillsPerBoss apart).
// Foes grow stronger with whole minutes of play, by the rows of FoeGrowth.h.
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Registry.h"
#include "game/core/RunModifiers.h"
#include "game/core/Singleton.h"

namespace game {

// Ordinary enemy kinds: 0 to 2 for regular waves, 4 and 5 for rings; 3, which the third regular
// wave uses, dresses nothing.
inline constexpr int kEnemyKinds = 6;

// What a run's spawner has done, for run reports.
struct SpawnCounts {
  int waves = 0, ringsKind4 = 0, ringsKind5 = 0, miniBosses = 0, bosses = 0;
  int enemiesByKind[kEnemyKinds] = {};  // ordinary enemies placed, by kind
};

class EnemySpawnManager : public Singleton<EnemySpawnManager> {
 public:
  static void Describe(engine::KindBuilder<EnemySpawnManager>& kind);

  std::vector<engine::Ref<engine::SceneObject>> BossTemplates;
  std::vector<engine::Ref<engine::SceneObject>> MiniBossTemplates;
  engine::Ref<engine::SceneObject> Enemies;  // every foe spawned goes under it
  std::vector<const engine::Sprite*> EnemyImages;
  static constexpr int EnemyNum = 3;
  int nextEnemy = 0;
  int nextBoss = 0;
  bool randomEnemies = false;
  float EnemyGroupRadius = 0;
  static constexpr float enemySpawnCooldown = 2;
  static constexpr float manyEnemiesSpawnCooldown = 60;
  static constexpr float manyManyEnemiesSpawnCooldown = 300;
  static constexpr float enemyPlusCooldown = 120;
  static constexpr float miniBossCooldown = 120;
  float timeSinceSpawn = 9999999;
  float timeSinceSpawn2 = 0;
  float timeSinceSpawn3 = 0;
  float timeSincePlusEnemy = 0;
  float timeSinceMiniBoss = 0;
  RunSwitches runFromStart;  // scene data: the run's switches this spawner turns on
  bool ImageToggle = false;
  bool bossBuff = false;
  int numEnemies = 5;
  static constexpr float spacing = 50;

  // The group-start distance for a camera of half-height `orthographicSize` on a screen of
  // `width` x `height` pixels.
  static float GroupRadius(float orthographicSize, int width, int height);

  void SpawnEnemies();
  void SpawnManyEnemies();
  void SpawnManyManyEnemies();
  void SpawnMiniBoss();
  void SpawnBoss();
  // One ordinary enemy from the pool, dressed as `kind`, at `pos`: the object placed (valid for
  // this call), or none when the pool is empty.
  engine::SceneObject* SpawnEnemyAt(engine::Vec2 pos, int kind);
  void SpawnBossAt(engine::Vec2 pos, const engine::SceneObject& bossTemplate);

  // Hit points a foe has right after spawning at `t` seconds of play (the run's isDecrease off),
  // for kinds 0, 1, 2, 4 and 5.
  static float EnemyHp(int kind, float t);
  static float MiniBossHp(float t);
  static float BossHp(float t);

  const SpawnCounts& Counts() const { return counts_; }

  void OnCreated() override { RunModifiers::Current().TurnOn(runFromStart); }
  void OnStart() override;
  void OnFrame() override;

 private:
  int GroupSize();
  engine::Vec2 StartDirection();
  engine::Vec2 HeroPosition() const;
  // The next boss or mini-boss template of `list` (shared index and random switch).
  const engine::SceneObject* PickTemplate(
      const std::vector<engine::Ref<engine::SceneObject>>& list);
  void Ring(int kind, float radiusDivisor, int multiple);
  engine::SceneObject* EnemiesHolder() const;
  // A boss or mini-boss cloned under "Enemies" at `at`, with `hp(t)` hit points and the
  // minute-by-minute extra damage.
  void CloneBigFoe(const engine::SceneObject& source, engine::Vec3 at, float (*hp)(float));

  SpawnCounts counts_;
};

}  // namespace game
