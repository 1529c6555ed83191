#pragma once
// The relics: four kinds (ribbon, shoes, balloon, hat) in three grades (rare, epic, legendary).
// A grade's coefficient c (2, 3, 5) sets the bonus every weapon gets: damage x (1 + 0.1c), scale
// x (1 + 0.05c), +1/+2/+3 projectiles, cooldown x (1 - 0.02c).
#include <cstdint>
#include <optional>
#include <string>

namespace game {

enum class RELICGRADE : int32_t { RARE = 0, EPIC = 1, LEGENDARY = 2 };

enum RelicKind : int { kRibbon = 0, kShoes = 1, kBalloon = 2, kHat = 3, kRelicKinds = 4 };

struct RelicRow {
  const char* name;  // as the reveal shows it
  std::string info;  // what it did, as the reveal shows it
  int wearSlot;      // the child of the hero's figure that wears it
  int picture;       // index into the twelve pictures
};

// The row of `kind` in `grade` with coefficient `c`; none outside the table.
std::optional<RelicRow> RelicRowOf(int kind, RELICGRADE grade, float c);

const char* GradeName(RELICGRADE grade);
// The coefficient of a grade: 2, 3, 5.
float GradeCoefficient(RELICGRADE grade);
// The balloon's added projectiles for coefficient `c`: 1, 2, 3, and none for any other.
int BalloonProjectiles(float c);

}  // namespace game
