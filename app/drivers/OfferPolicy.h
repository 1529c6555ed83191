#pragma once
// The bot's choice at a level-up or chest, a fixed policy a steady player follows:
//   1. once two firing weapons are owned, the Damage or Heart item, the highest of them (more
//      damage for every weapon, more health and its regeneration: what keeps a run going);
//   2. else an owned firing weapon below level 20, the highest of them (it nears its evolutions
//      at levels 10 and 20);
//   3. else a firing weapon not owned yet, while fewer than four are owned;
//   4. else, once two firing weapons are owned, a passive item, the highest of them;
//   5. else the first offer.
// Ties go to the earlier offer.
#include <string_view>
#include <vector>

namespace app {

struct Offer {
  bool firing = true;     // not a passive item
  int level = 0;          // 0: not owned
  std::string_view name;  // the weapon record's Name
};

// The index of the offer to take; 0 for an empty list.
int ChooseOffer(const std::vector<Offer>& offers, int firingWeaponsOwned);

inline constexpr int kEvolvedLevel = 20;
inline constexpr int kMostFiringWeapons = 4;
inline constexpr int kFiringBeforePassives = 2;
// The passive items taken before any weapon level.
inline constexpr std::string_view kFavouredPassives[] = {"Damage", "Heart"};

}  // namespace app
