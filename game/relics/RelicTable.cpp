/*
 * Holds the fixed data of the relics and turns kind, grade and coefficient into the texts, wear
 * slot and picture index that the interface shows.
 */
#include "game/relics/RelicTable.h"

#include <fmt/format.h>

namespace game {
namespace {

constexpr const char* kNames[kRelicKinds][3] = {
    {"레어 리본", "에픽 리본", "전설 리본"},
    {"레어 신발", "에픽 신발", "전설 신발"},
    {"레어 풍선", "에픽 풍선", "전설 풍선"},
    {"레어 모자", "에픽 모자", "전설 모자"},
};
// Where each kind is worn on the hero's figure: the balloon floats (0), shoes (1), ribbon (2),
// hat (3).
constexpr int kWearSlot[kRelicKinds] = {2, 1, 0, 3};

}  // namespace

const char* GradeName(RELICGRADE grade) {
  switch (grade) {
    case RELICGRADE::RARE:
      return "RARE";
    case RELICGRADE::EPIC:
      return "EPIC";
    case RELICGRADE::LEGENDARY:
      return "LEGENDARY";
  }
  // Reached just by a value cast from outside the enum.
  return "?";
}

float GradeCoefficient(RELICGRADE grade) {
  switch (grade) {
    case RELICGRADE::RARE:
      return 2;
    case RELICGRADE::EPIC:
      return 3;
    case RELICGRADE::LEGENDARY:
      return 5;
  }
  return 0;
}

// Comparing floats with == works here because GradeCoefficient returns small whole numbers, which
// a float holds exactly.
int BalloonProjectiles(float c) { return c == 2 ? 1 : c == 3 ? 2 : c == 5 ? 3 : 0; }

std::optional<RelicRow> RelicRowOf(int kind, RELICGRADE grade, float c) {
  const int g = static_cast<int>(grade);
  // Both table reads below rely on this range check.
  if (kind < 0 || kind >= kRelicKinds || g < 0 || g > 2) return std::nullopt;
  std::string info;
  switch (kind) {
    case kRibbon:
      info = fmt::format("+ {0}% 공격력 ", 10 * c);
      break;
    case kShoes:
      info = fmt::format("+ {0}% 크기", 5 * c);
      break;
    case kBalloon:
      info = fmt::format("+{0} 투사체", BalloonProjectiles(c));
      break;
    case kHat:
      info = fmt::format("- {0}% 쿨타임", 2 * c);
      break;
  }
  // Pictures lie three to a kind in grade order: an epic hat (kind 3, grade 1, c = 3) reads "-
  // 6%", is worn in slot 3 and has picture 3 * 3 + 1 = 10.
  return RelicRow{kNames[kind][g], std::move(info), kWearSlot[kind], kind * 3 + g};
}

}  // namespace game
