// The bot's spending policy between runs, from the stored balance, levels and cats.
#include "app/drivers/BotShopping.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/store/Settings.h"
#include "game/meta/LegacyManager.h"

namespace {

using app::BotShopping;
using Purchase = BotShopping::Purchase;

// One stored state and the purchase expected from it. Rows not listed in levels have nothing
// stored.
struct Case {
  const char* what;
  int balance;
  std::vector<std::pair<int, int>> levels;  // row, level
  std::vector<int> cats;                    // owned besides cat 0
  int kind;                                 // -1: nothing
  // An upgrade row or a cat number, depending on kind; not compared when kind is -1.
  int index;
};

TEST(BotShopping, SpendsOnHealthAndDamageFirstThenTheRestThenCats) {
  // The saving case has 900 with rows 0 and 1 at level 2: row 2 would cost only 200, as the case
  // after it shows, yet nothing is bought. At 2999 the cat is one point out of reach, so row 2
  // goes up from 3 instead. The last case owns every cat up to 7 but number 5.
  const Case cases[] = {
      {"nothing affordable", 199, {}, {}, -1, 0},
      {"health before damage at equal levels", 200, {}, {}, Purchase::Upgrade, 0},
      {"the cheaper of the two", 5000, {{0, 2}}, {}, Purchase::Upgrade, 1},
      {"saves for the two rather than buy the rest", 900, {{0, 2}, {1, 2}}, {}, -1, 0},
      {"then the others below 3", 200, {{0, 5}, {1, 5}}, {}, Purchase::Upgrade, 2},
      {"a cat once all six stand at 3",
       3000,
       {{0, 5}, {1, 5}, {2, 3}, {3, 3}, {4, 3}, {5, 3}},
       {},
       Purchase::Cat,
       4},
      {"the next cat in its order",
       3000,
       {{0, 5}, {1, 5}, {2, 3}, {3, 3}, {4, 3}, {5, 3}},
       {4, 7},
       Purchase::Cat,
       2},
      {"no cat without 3000: the rest up to 5",
       2999,
       {{0, 5}, {1, 5}, {2, 3}, {3, 3}, {4, 3}, {5, 3}},
       {},
       Purchase::Upgrade,
       2},
      {"never the one-hit-point cat",
       99999,
       {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}},
       {1, 2, 3, 4, 6, 7},
       -1,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new store for each case, put in before the writes below, keeps earlier levels and cats
    // from leaking in.
    engine::InstallSettings(engine::MakeMemorySettings());
    engine::Settings().SetInt("Legacy Points", c.balance);
    for (auto [row, level] : c.levels)
      engine::Settings().SetInt(game::LegacyManager::UpgradeName(row), level);
    // An owned cat is stored with its own number as the value.
    for (int cat : c.cats) engine::Settings().SetInt("DicNumber" + std::to_string(cat), cat);
    const auto next = BotShopping::Next();
    // An empty result must not reach the comparisons below, which dereference it.
    if (c.kind < 0) {
      EXPECT_FALSE(next) << next->kind << " " << next->index;
      continue;
    }
    ASSERT_TRUE(next);
    EXPECT_EQ(next->kind, c.kind);
    EXPECT_EQ(next->index, c.index);
  }
  // Takes out the last case's store so it does not outlive the test.
  engine::InstallSettings(nullptr);
}

}  // namespace
