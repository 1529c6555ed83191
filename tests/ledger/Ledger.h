#pragma once
// The ledger of a save: what the game acknowledged in its log, kept as a player's accounts are.
// Since the last base (a fresh save, F3's 999999 points, F4's empty save) the balance must be
//   base + points earned + 1000 x advertisements watched
//        - the price of every upgrade level bought - 3000 x every cat bought,
// every stored upgrade level and cat must be one acknowledged as bought, and the all-time total
// must be the sum of the runs' awards since the save was last emptied.
//
// After a kill, a save may also hold the one action that was under way (committed, but killed
// before its log line): it must then be there whole, as if acknowledged.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ledger {

inline constexpr int kCatPrice = 3000;
inline constexpr int kAdReward = 1000;
inline constexpr int kDeveloperPoints = 999999;
inline constexpr int kMaxUpgradeLevel = 5;
// The price of an upgrade's next level, from level L: 200, 600, 1000, 1400, 1800.
inline int PriceFrom(int level) { return level * 400 + 200; }

// What a save holds, as far as the ledger is concerned.
struct Save {
  int balance = 0;                      // "Legacy Points"
  int total = 0;                        // "Total Legacy Points"
  std::map<std::string, int> levels{};  // upgrade name to its level, levels above 0 only
  std::set<int> cats{};                 // cats owned besides cat 0
  bool operator==(const Save&) const = default;
};

inline constexpr int kChangeKinds = 6;

// One change the game makes to a save.
struct Change {
  enum Kind { Award, Ad, Upgrade, Cat, DeveloperPoints, DeleteAll };
  static constexpr const char* kNames[] = {
      "awards", "advertisements", "upgrade levels", "cats", "F3", "F4"};
  Kind kind = Award;
  int points = 0;         // Award: the run's points
  std::string upgrade{};  // Upgrade: its name
  int cat = 0;            // Cat: the one bought
};

std::string Describe(const Change& change);
// What differs between two saves, one clause each ("balance 5 instead of 7", ...).
std::string Difference(const Save& stored, const Save& expected);

class Ledger {
 public:
  // Adds an acknowledged change. False with `why` when the game could not have made it (an
  // upgrade above its top, a cat bought twice, a balance that cannot pay).
  bool Apply(const Change& change, std::string& why);
  // The save the acknowledged changes explain: the balance by the formula at the top.
  Save Expected() const;
  // Starts the accounts again from a save read back (after a violation, so one fault is
  // reported once).
  void Restart(const Save& save);

 private:
  int base_ = 0;
  long long earned_ = 0;         // since the base
  long long ads_ = 0;            // since the base
  long long upgradesSpent_ = 0;  // since the base
  long long catsBought_ = 0;     // since the base
  Save owned_;                   // levels, cats and total; the balance is worked out
};

// The one change a kill may have caught between its commit and its log line, as far as the log
// tells: an upgrade or cat whose press was logged, an advertisement whose first line was, a run
// that was being played (its award, F3, F4).
struct InFlight {
  std::optional<std::string> upgrade;
  std::optional<int> cat;  // -1: a purchase of a cat the log did not name yet
  bool ad = false;
  bool run = false;  // a run was being played: its award, and the developer keys below
  bool developerPoints = false;
  bool deleteAll = false;
};

// Whether `stored` is what `ledger` explains, or that plus one whole change `inFlight` allows;
// the change found, if any, in `found`. Empty when it is explained, else why not.
std::optional<std::string> Explain(const Ledger& ledger, const InFlight& inFlight,
                                   const Save& stored, std::optional<Change>& found);

}  // namespace ledger
