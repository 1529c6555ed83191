#pragma once
// LevelManager: the hero's level and experience in a run, the gems deaths drop, and the weapons
// each level-up offers.
//
// Contract: ExpCalc runs every frame, also while paused, so a level-up can open behind a dialog
// already open. It checks the experience one frame late (the value the previous frame recorded);
// a level-up keeps the surplus and raises the threshold by 4 (10 + 4L from level L), so a large
// surplus levels up again on the next frame and replaces the offers in the open dialog.
// RandomItemPopup offers ChestPageNum distinct weapons: firing weapons always, a passive item only
// while a weapon is owned and the item is below PassiveLevelMax - 1, so a run's first choice
// offers firing weapons only. Log lines: docs/log.md.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"
#include "game/levels/Gem.h"
#include "game/pools/ObjectPoolManager.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Weapon;

class LevelManager : public Singleton<LevelManager> {
 public:
  static void Describe(engine::KindBuilder<LevelManager>& kind);

  static constexpr float kFirstThreshold = 10;
  static constexpr float kThresholdStep = 4;

  float level = 0;
  int Level() const { return static_cast<int>(level); }
  float levelMax = 100;  // no rule reads it
  float exp = 0;
  float currentExp = 0;  // exp as the last check recorded it; the level-up test reads this
  float levelUpExp = kFirstThreshold;
  engine::Ref<engine::Image> frontExpBar;
  engine::Ref<engine::Image> backExpBar;  // no rule touches it
  engine::Ref<engine::Text> lvlText;
  engine::Ref<engine::Text> lvlResultText;
  std::vector<engine::Ref<engine::SceneObject>> GemTemplates;  // gems come from the pools
  engine::Ref<engine::SceneObject> gemGO;                      // the gem dropped last
  const engine::AudioClip* LevelUpSound = nullptr;
  std::vector<engine::Ref<Weapon>> allWeapons;
  float ChestPageNum = 3;
  std::vector<engine::Ref<Weapon>> weaponHash;   // the offers, in the order drawn, each once
  std::vector<engine::Ref<Weapon>> weaponHash2;  // no rule uses it

  // ---- gems ----
  // The kind a roll r in [0, 100) gives: with isGemUpgrade 84 / 10 / 6 % blue, red, yellow,
  // else 95 / 3 / 2 %.
  static Gem::KIND GemKindForRoll(int r, bool isGemUpgrade);
  static PoolQueue& QueueOf(ObjectPoolManager& pools, Gem::KIND kind);
  void SpawnGem(engine::Vec2 pos);

  // ---- levels ----
  void LevelUp();
  void ExpCalc(float e);
  void RandomItemPopup();
  // Whether `weapon` may be offered now.
  static bool IsEligible(const Weapon& weapon);
  // "Lv.<level>" and "레벨 : <level>".
  static std::string LevelText(float level);
  static std::string ResultLevelText(float level);

  void OnStart() override;
  void OnFrame() override { ExpCalc(exp); }

 private:
  void WriteLevelTexts();
  void SetBar(float fill);

  float writtenLevel_ = -1;
  engine::Ref<engine::Text> writtenText_, writtenResultText_;
};

}  // namespace game
