#pragma once
// RelicManager: every boss drops a relic where it dies. Its grade is drawn at the drop (rare
// 65 %, epic 30 %, legendary 5 %); its kind when the hero picks it up, and the kind's bonus goes
// at once to every weapon record of the scene, owned or not (GetRelic). The reveal then shows
// the relic, the hero's figure wears it and the heads-up relic row gains its icon.
//
// Log lines: "Relic Chance : <roll> RandomInt :  <grade index>" at a drop; at a pick-up
// "gradeCoe : <c>", "<GRADE> Coefficient <c>", then the bonus ("Relic Damage Up : ", "Relic
// Scale Up : ", "Relic NumProjectiles Up : " or "Relic Cooldown down : " with that field of the
// weapon service; a hat logs each new cooldown first, and "Cooldown < 0.1!" where a weapon is
// already that fast, which ends the pick-up there).
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Singleton.h"
#include "game/relics/RelicTable.h"

namespace game {

class Relic;

class RelicManager : public Singleton<RelicManager> {
 public:
  static void Describe(engine::KindBuilder<RelicManager>& kind);

  // Grade rolls below these give rare, then epic; the rest legendary.
  static constexpr float kRareBelow = 0.65f, kEpicBelow = 0.95f;

  std::vector<engine::Ref<engine::SceneObject>> RelicTemplates;  // rare, epic, legendary
  engine::Ref<engine::SceneObject> RelicArrowTemplate;
  // The hero's wear, by a relic row's wear slot: each shows the picture of the relic worn there.
  std::vector<engine::Ref<engine::SceneObject>> WearSlots;
  engine::Ref<engine::SceneObject> relicGO;
  engine::Ref<game::Relic> relic;
  float randomRelic = 0;
  float relicPop = 0;
  int relicCount = 4;
  int randomInt = 0;

  // What this run did, for the run report: relics dropped (one per boss that died) and picked.
  struct Picked {
    RELICGRADE grade;
    int kind;
  };
  int relicsDropped = 0;
  std::vector<Picked> picked;

  // The grade index (0 rare, 1 epic, 2 legendary) of roll r in [0, 1].
  static int GradeIndexForRoll(float r);

  void SpawnRelic(engine::Vec2 pos);
  void RandomRelic();
  // Draws the kind of the relic picked up, then applies it.
  void GetRelic(engine::SceneObject& picked);
  // Applies relic `picked` as kind `kind` (the rest of GetRelic).
  void ApplyRelic(engine::SceneObject& picked, int kind);
  void SetRelicUI(float kind, RELICGRADE grade, float gradeCoefficient);
  void SetPlayerImage(int itemIndex, int imageIndex);

 private:
  // Applies kind `kind` of coefficient `c` to every weapon; false when a hat met the cooldown
  // floor (the rest of the pick-up is skipped).
  bool ApplyBonus(int kind, float c);
};

}  // namespace game
