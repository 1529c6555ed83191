/*
 * Turns one launch's log into changes in the ledger and a note of what was still under way when
 * the log ends. Lines are taken in order: one written after a commit is applied to the ledger, one
 * written before it marks the change as in flight, and printed balances are checked against the
 * ledger as it stands at that line. The caller's ledger is changed in place, so launches must be
 * read in their order and once each. Disagreements are gathered as faults and reading goes on.
 */
#include "tests/ledger/LaunchLog.h"

#include <fmt/format.h>

#include <regex>

namespace ledger {
namespace {

// Acknowledgements: each written once its change is stored.
const std::regex kAward(R"(Legacy Points : (\d+) TimeOfDeath : \d+ LegacyCoe : \d+)");
const std::regex kUpgradeSaved(R"(Legacy upgrade saved : (.+) Lv\. (\d+) Points : (-?\d+))");
const std::regex kCatOwned(R"(Owned Cat(\d+))");
const std::regex kAdReward(R"(AdReward Coin : (-?\d+))");  // before, then after the commit
const char* const kDeveloperPointsStored = "F3: 999999 legacy points stored";
const char* const kDeleted = "F4: every stored setting deleted";
// Written before a commit.
const std::regex kUpgradePress(R"(OnClick : (.+))");
const std::regex kCatPaid(R"(Remain Coin : (-?\d+))");
const std::regex kCatSaving(R"(Save dicNum(\d+))");
// What each main scene reads at its start.
const std::regex kSceneBalance(R"(Legacy Points : (-?\d+))");
// The store's own complaints: a damaged file, or saving given up.
const std::regex kStoreTrouble(R"(settings file|settings will not be saved|kept in memory)");

class Reader {
 public:
  explicit Reader(Ledger& ledger) : ledger_(ledger) {}

  // All patterns but kStoreTrouble must match the whole line, so an award, which also begins with
  // Legacy Points, is not taken for a scene's balance. Unknown lines are passed over.
  void Line(const std::string& line) {
    std::smatch m;
    if (std::regex_match(line, m, kAward)) {
      Acknowledge({Change::Award, std::stoi(m[1])});
      out_.inFlight.run = false;
    } else if (std::regex_match(line, m, kUpgradeSaved)) {
      const std::string name = m[1];
      Acknowledge({Change::Upgrade, 0, name});
      // Read after the change is applied, since the line is held against the level and points the
      // purchase leaves.
      const Save now = ledger_.Expected();
      const int level = now.levels.contains(name) ? now.levels.at(name) : 0;
      if (level != std::stoi(m[2]) || now.balance != std::stoi(m[3]))
        Fault(line, fmt::format("level {} and {} points", level, now.balance));
    } else if (std::regex_match(line, m, kCatOwned)) {
      Acknowledge({Change::Cat, 0, {}, std::stoi(m[1])});
    } else if (std::regex_match(line, m, kAdReward)) {
      const int shown = std::stoi(m[1]);
      // An ad logs the same text twice. The first shows the balance before the reward; the second
      // acknowledges it and is checked only after the ledger has applied the ad.
      if (!out_.inFlight.ad) {
        Check(line, shown, ledger_.Expected().balance);
        out_.inFlight.ad = true;
      } else {
        Acknowledge({Change::Ad});
        Check(line, shown, ledger_.Expected().balance);
      }
    } else if (line == kDeveloperPointsStored) {
      Acknowledge({Change::DeveloperPoints});
    } else if (line == kDeleted) {
      Acknowledge({Change::DeleteAll});
    } else if (std::regex_match(line, m, kUpgradePress)) {
      out_.inFlight.upgrade = m[1];
    } else if (line == "Insufficient legacy points.") {
      out_.inFlight.upgrade.reset();
    } else if (std::regex_match(line, m, kCatPaid)) {
      // The price is already off the printed balance but not yet off the ledger's, which changes
      // only when the cat is acknowledged.
      Check(line, std::stoi(m[1]), ledger_.Expected().balance - kCatPrice);
      // -1 stands for a cat paid for whose number is not logged yet; the Save dicNum line fills it
      // in.
      out_.inFlight.cat = -1;
    } else if (std::regex_match(line, m, kCatSaving)) {
      out_.inFlight.cat = std::stoi(m[1]);
    } else if (std::regex_match(line, m, kSceneBalance)) {
      Check(line, std::stoi(m[1]), ledger_.Expected().balance);
    } else if (line == "StartGame") {
      out_.inFlight.run = true;
    } else if (std::regex_search(line, kStoreTrouble)) {
      Fault(line, "a store that opens cleanly and keeps saving");
    }
  }

  LaunchReading Result() && { return std::move(out_); }

 private:
  // A change the ledger refuses is a fault but still counts as acknowledged. The run is left alone
  // here, because only an award ends it.
  void Acknowledge(const Change& change) {
    std::string why;
    if (!ledger_.Apply(change, why)) Fault(Describe(change), why);
    // Closing the legacy screen takes the waiting hero with the scene, which awards its run of
    // nothing: stored, but no action of the player's.
    if (change.kind != Change::Award || change.points > 0) {
      ++out_.acknowledged;
      ++out_.byKind[change.kind];
    }
    // Whatever was under way has now been acknowledged, or came to nothing.
    out_.inFlight.upgrade.reset();
    out_.inFlight.cat.reset();
    out_.inFlight.ad = false;
  }
  void Check(const std::string& line, int shown, int expected) {
    if (shown != expected) Fault(line, fmt::format("{}", expected));
  }
  void Fault(const std::string& line, const std::string& expected) {
    out_.faults.push_back(fmt::format("log line \"{}\": the ledger has {}", line, expected));
  }

  Ledger& ledger_;
  LaunchReading out_;
};

}  // namespace

LaunchReading ReadLaunch(const std::vector<std::string>& lines, Ledger& ledger) {
  Reader reader(ledger);
  for (const std::string& line : lines) reader.Line(line);
  return std::move(reader).Result();
}

}  // namespace ledger
