#pragma once
// LevelManager: the hero's level and experience in a run, the gems deaths drop, and the weapons
// each level-up offers.
//
// Each frame, also while paused (so a level-up can open behind a dialog that is already open),
// ExpCalc(exp) checks the experience one frame late: it compares the value the previous frame
// recorded (currentExp) with the threshold, levels up when it is reached, then records this
// frame's value and refreshes the bar and the level texts. A level-up keeps the surplus
// (exp - levelUpExp, at least 0) and raises the threshold by 4, so from level L the next one
// takes 10 + 4L experience (the run's start levels 0 to 1 with none). A surplus of 4 or more is
// therefore met again by the next frame's check, which levels up once more and replaces the
// offers in the open dialog.
//
// Offers (RandomItemPopup): weapons drawn uniformly from allWeapons until ChestPageNum distinct
// ones are eligible: every firing weapon (also at its top level), and a passive item only while
// the hero owns a weapon and the item is below PassiveLevelMax - 1. So the first choice of a
// run, with nothing owned yet, offers firing weapons only.
//
// Log lines: "Level Up! Level : <level>" and "HashCount : <offers>" at each level-up.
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
