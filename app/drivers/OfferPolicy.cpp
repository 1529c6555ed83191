/*
 * Picks one offer by trying rules in order of preference, each a filter handed to Highest; the
 * first rule that matches an offer decides.
 */
#include "app/drivers/OfferPolicy.h"

namespace app {
namespace {

// The index of the highest-level offer that `wanted` accepts (the earlier one on ties), or -1.
template <class Wanted>
int Highest(const std::vector<Offer>& offers, Wanted wanted) {
  // The strict comparison keeps the earlier offer on a tie: levels 3, 7, 7 give index 1.
  int best = -1;
  for (int i = 0; i < static_cast<int>(offers.size()); ++i)
    if (wanted(offers[i]) && (best < 0 || offers[i].level > offers[best].level)) best = i;
  return best;
}

bool Favoured(const Offer& o) {
  if (o.firing) return false;
  for (std::string_view name : kFavouredPassives)
    if (o.name == name) return true;
  return false;
}

}  // namespace

int ChooseOffer(const std::vector<Offer>& offers, int firingWeaponsOwned) {
  if (firingWeaponsOwned >= kFiringBeforePassives)
    if (int i = Highest(offers, Favoured); i >= 0) return i;
  // With three firing weapons owned and firing offers at levels 4, 12 and 20, this takes index 1:
  // level 20 is no longer below kEvolvedLevel.
  if (int i = Highest(
          offers,
          [](const Offer& o) { return o.firing && o.level > 0 && o.level < kEvolvedLevel; });
      i >= 0)
    return i;
  if (firingWeaponsOwned < kMostFiringWeapons)
    if (int i = Highest(offers, [](const Offer& o) { return o.firing && o.level == 0; }); i >= 0)
      return i;
  if (firingWeaponsOwned >= kFiringBeforePassives)
    if (int i = Highest(offers, [](const Offer& o) { return !o.firing; }); i >= 0) return i;
  // Reached, for example, with one firing weapon owned and only passive items on offer.
  return 0;
}

}  // namespace app
