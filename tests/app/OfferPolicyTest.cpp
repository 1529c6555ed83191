// The bot's fixed choice among the offers of a level-up.
#include <gtest/gtest.h>

#include "app/drivers/OfferPolicy.h"

namespace {

using app::ChooseOffer;
using app::Offer;

TEST(OfferPolicyTest, TakesDamageAndHeartThenRaisesOwnedWeaponsThenNewOnesThenPassives) {
  const Offer newWeapon{true, 0, "Coin"}, sword3{true, 3, "Sword"}, sword9{true, 9, "Sword"};
  const Offer maxed{true, 20, "Helix"}, passive0{false, 0, "Magnet"},
      passive4{false, 4, "Critical"};
  const Offer damage2{false, 2, "Damage"}, heart0{false, 0, "Heart"}, heart5{false, 5, "Heart"};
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
      {{passive0, passive4, maxed}, 2, 1},
      {{sword9, heart0, newWeapon}, 2, 1},  // two weapons owned: the Heart before any level
      {{sword9, heart0, damage2}, 3, 2},    // the highest of Damage and Heart
      {{heart5, damage2, passive4}, 4, 0},  // ties of level go to the earlier; others wait
      {{sword3, heart5, newWeapon}, 1, 0},  // one weapon owned: weapons first
      {{}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "owned " << c.owned << ", expecting " << c.chosen);
    EXPECT_EQ(ChooseOffer(c.offers, c.owned), c.chosen);
  }
}

}  // namespace
