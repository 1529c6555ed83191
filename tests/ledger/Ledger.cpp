/*
 * Keeps running sums of what the acknowledged changes earned and cost, and judges a stored save by
 * them. Apply adds a change to the sums and to the owned levels, cats and total; Expected turns
 * the sums into a balance. On a mismatch Explain tries the changes a kill may have caught, one at
 * a time and never two together, and Difference words the verdict when none fits.
 */
#include "tests/ledger/Ledger.h"

#include <fmt/format.h>

namespace ledger {

std::string Describe(const Change& change) {
  switch (change.kind) {
    case Change::Award:
      return fmt::format("a run's award of {}", change.points);
    case Change::Ad:
      return "an advertisement's reward";
    case Change::Upgrade:
      return fmt::format("a level of \"{}\"", change.upgrade);
    case Change::Cat:
      return fmt::format("cat {}", change.cat);
    case Change::DeveloperPoints:
      return "F3's 999999 points";
    case Change::DeleteAll:
      return "F4's deletion";
  }
  return "?";
}

std::string Difference(const Save& stored, const Save& expected) {
  std::string out;
  auto clause = [&out](std::string text) { out += (out.empty() ? "" : "; ") + text; };
  if (stored.balance != expected.balance)
    clause(fmt::format("balance {} instead of {}", stored.balance, expected.balance));
  if (stored.total != expected.total)
    clause(fmt::format("total {} instead of {}", stored.total, expected.total));
  // Names come from both saves, so an upgrade missing from one of them is still compared, as level
  // 0 there.
  std::set<std::string> names;
  for (const auto& [name, level] : stored.levels) names.insert(name);
  for (const auto& [name, level] : expected.levels) names.insert(name);
  for (const std::string& name : names) {
    const int s = stored.levels.contains(name) ? stored.levels.at(name) : 0;
    const int e = expected.levels.contains(name) ? expected.levels.at(name) : 0;
    if (s != e) clause(fmt::format("\"{}\" at level {} instead of {}", name, s, e));
  }
  for (int cat = 1; cat < 8; ++cat)
    if (stored.cats.contains(cat) != expected.cats.contains(cat))
      clause(fmt::format("cat {} {}", cat, stored.cats.contains(cat) ? "owned" : "not owned"));
  return out;
}

// The balance is worked out before the change, since that is what must cover the price. A refused
// change leaves the accounts as they were.
bool Ledger::Apply(const Change& change, std::string& why) {
  const int balance = Expected().balance;
  switch (change.kind) {
    case Change::Award:
      earned_ += change.points;
      owned_.total += change.points;
      return true;
    case Change::Ad:
      ++ads_;
      return true;
    case Change::Upgrade: {
      int& level = owned_.levels[change.upgrade];
      if (level >= kMaxUpgradeLevel || balance < PriceFrom(level)) {
        why = fmt::format("\"{}\" cannot go above level {} with {} points", change.upgrade, level,
                          balance);
        // Takes back the entry operator[] made for an upgrade not owned yet: saves are compared
        // map by map, so a level 0 left here would differ from a save without it.
        if (level == 0) owned_.levels.erase(change.upgrade);
        return false;
      }
      // The price goes by the level before the step: going from 1 to 2 costs 600.
      upgradesSpent_ += PriceFrom(level);
      ++level;
      return true;
    }
    case Change::Cat:
      if (owned_.cats.contains(change.cat) || change.cat <= 0 || balance < kCatPrice) {
        why = fmt::format("cat {} cannot be bought with {} points", change.cat, balance);
        return false;
      }
      owned_.cats.insert(change.cat);
      ++catsBought_;
      return true;
    case Change::DeveloperPoints:
      // The braces build a separate Save first; Restart clears owned_ before it reads its
      // argument.
      Restart({kDeveloperPoints, owned_.total, owned_.levels, owned_.cats});
      return true;
    case Change::DeleteAll:
      Restart({});
      return true;
  }
  return false;
}

Save Ledger::Expected() const {
  Save save = owned_;
  save.balance = static_cast<int>(base_ + earned_ + kAdReward * ads_ - upgradesSpent_ -
                                  kCatPrice * catsBought_);
  return save;
}

void Ledger::Restart(const Save& save) {
  *this = Ledger();
  // With the sums back at 0, Expected returns exactly this balance.
  base_ = save.balance;
  owned_ = save;
}

namespace {

// The changes `inFlight` allows, for a save that does not match the ledger as it is.
std::vector<Change> Candidates(const InFlight& inFlight, const Save& stored, const Save& expected) {
  std::vector<Change> out;
  if (inFlight.upgrade) out.push_back({Change::Upgrade, 0, *inFlight.upgrade});
  if (inFlight.cat) {
    // A negative number stands for a cat not named yet, so cats 1 to 7 are each tried.
    for (int cat = 1; cat < 8; ++cat)
      if (*inFlight.cat == cat || *inFlight.cat < 0) out.push_back({Change::Cat, 0, {}, cat});
  }
  if (inFlight.ad) out.push_back({Change::Ad});
  // The award is read off the growth of the total: 750 stored against 700 expected gives 50, and
  // the balance must then be 50 higher too.
  if (inFlight.run) out.push_back({Change::Award, stored.total - expected.total});
  if (inFlight.run && inFlight.developerPoints) out.push_back({Change::DeveloperPoints});
  if (inFlight.run && inFlight.deleteAll) out.push_back({Change::DeleteAll});
  return out;
}

}  // namespace

std::optional<std::string> Explain(const Ledger& ledger, const InFlight& inFlight,
                                   const Save& stored, std::optional<Change>& found) {
  found.reset();
  const Save expected = ledger.Expected();
  if (stored == expected) return std::nullopt;
  for (const Change& change : Candidates(inFlight, stored, expected)) {
    // An award of 0 or less explains nothing. Without this a lost award of 700 would pass as one
    // of -700.
    if (change.kind == Change::Award && change.points <= 0) continue;
    // Each trial works on its own copy, so `ledger` does not contain the change even when it fits;
    // the caller learns of it through `found`.
    Ledger with = ledger;
    std::string why;
    if (with.Apply(change, why) && with.Expected() == stored) {
      found = change;
      return std::nullopt;
    }
  }
  return Difference(stored, expected);
}

}  // namespace ledger
