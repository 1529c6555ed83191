// The bot's fixed choice among the offers of a level-up.
#include <gtest/gtest.h>

#include "app/OfferPolicy.h"

namespace {

using app::ChooseOffer;
using app::Offer;

TEST(OfferPolicyTest, RaisesOwnedWeaponsThenTakesNewOnesThenPassives) {
  const Offer newWeapon{true, 0}, sword3{true, 3}, sword9{true, 9}, maxed{true, 20};
  const Offer passive0{false, 0}, passive4{false, 4};
  struct Case {
    std::vector<Offer> offers;
    int owned;
    int chosen;
  };
  const Case cases[] = {
      {{newWeapon, newWeapon, newWeapon}, 0, 0},  // the first choice of a run
      {{newWeapon, sword3, sword9}, 2, 2},        // the highest owned one nears evolving
      {{sword9, newWeapon, sword9}, 2, 0},        // ties: the earlier
      {{maxed, newWeapon, passive4}, 1, 1},       // past its evolutions: something new
      {{maxed, newWeapon, passive4}, 4, 2},       // four owned: a passive instead
      {{passive0, newWeapon, passive4}, 4, 2},    // the highest passive
      {{passive0, passive4, maxed}, 1, 0},        // too early for passives: the first offer
      {{passive0, passive4, maxed}, 2, 1},       {{}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "owned " << c.owned << ", expecting " << c.chosen);
    EXPECT_EQ(ChooseOffer(c.offers, c.owned), c.chosen);
  }
}

}  // namespace
