#include "tests/ledger/LedgerPlan.h"

#include <fmt/format.h>

#include <vector>

#include "game/meta/LegacyManager.h"

namespace ledger {
namespace {

// The rows of the legacy screen in view after a drag of its list by DY from the top (the
// screen opens at the top after every scene load).
struct View {
  int dragY;
  int firstRow, lastRow;  // 1-based, as "Upgrade <n>"
};
constexpr View kViews[] = {{0, 1, 6},      {300, 6, 11},   {600, 11, 16}, {800, 15, 20},
                           {1000, 19, 23}, {1200, 22, 27}, {1600, 27, 32}};

std::string Name(int row) { return game::LegacyManager::UpgradeName(row - 1); }
int LevelOf(const Save& save, int row) {
  auto it = save.levels.find(Name(row));
  return it == save.levels.end() ? 0 : it->second;
}
bool Payable(const Save& save, int row) {
  const int level = LevelOf(save, row);
  return level < kMaxUpgradeLevel && save.balance >= PriceFrom(level);
}
std::vector<int> PayableIn(const Save& save, const View& view) {
  std::vector<int> rows;
  for (int row = view.firstRow; row <= view.lastRow; ++row)
    if (Payable(save, row)) rows.push_back(row);
  return rows;
}

class Writer {
 public:
  Writer(Save save, int cat, std::mt19937_64& random) : save_(save), cat_(cat), random_(random) {}

  void Line(double at, const std::string& what) {
    plan_.script += fmt::format("{:.2f} {}\n", at, what);
  }
  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }

  // Start, the first offer, maybe F3 or F4 while playing, F1, the result closed.
  void Run() {
    Line(t_, "press StartButton");
    Line(t_ + 0.5, "press LevelUpOffer0");
    double death = t_ + 1.0;
    const double key = Uniform(0, 1);
    if (key < (save_.balance < 20000 ? 0.35 : 0.1)) {
      Line(death, "key F3");
      plan_.developerPoints = true;
      save_ = {kDeveloperPoints, save_.total, save_.levels, save_.cats};
      death += 0.3;
    } else if (key > 0.85) {
      Line(death, "key F4");
      plan_.deleteAll = true;
      save_ = {};
      cat_ = 0;
      death += 0.3;
    }
    death += Uniform(0.2, 1.5);
    Line(death, "key F1");
    Line(death + 2.5, "press ResultCloseButton");
    t_ = death + 3.1;
  }

  // The legacy screen: its list dragged to a view, one to four payable rows pressed, closed.
  bool Upgrades() {
    std::vector<const View*> views;
    for (const View& view : kViews)
      if (!PayableIn(save_, view).empty()) views.push_back(&view);
    if (views.empty()) return false;
    const View& view = *views[Pick(views.size())];
    Line(t_, "press LegacyButton");
    double at = t_ + 0.5;
    if (view.dragY > 0) {
      Line(at, fmt::format("drag UpgradeScroll 0 {}", view.dragY));
      at += 1.2;
    }
    const size_t presses = 1 + Pick(4);
    for (size_t i = 0; i < presses; ++i) {
      const std::vector<int> rows = PayableIn(save_, view);
      if (rows.empty()) break;
      const int row = rows[Pick(rows.size())];
      Line(at, fmt::format("press Upgrade {}", row));
      save_.balance -= PriceFrom(LevelOf(save_, row));
      ++save_.levels[Name(row)];
      at += 0.35;
    }
    Line(at, "press LegacyCloseButton");
    t_ = at + 0.6;
    return true;
  }

  // The legacy screen's advertisement, watched to the end (it loads 1.5 s after the scene).
  void Advertisement() {
    Line(t_, "press LegacyButton");
    Line(t_ + 1.8, "press AdButton");
    Line(t_ + 7.3, "press AdCloseButton");
    Line(t_ + 7.8, "press LegacyCloseButton");
    save_.balance += kAdReward;
    t_ += 8.4;
  }

  // The shop: the carousel stepped to a cat not owned, bought and chosen (or, should the
  // purchase not happen, the shop cancelled).
  bool Cat() {
    std::vector<int> cats;
    for (int cat = 1; cat < 8; ++cat)
      if (!save_.cats.contains(cat)) cats.push_back(cat);
    if (cats.empty() || save_.balance < kCatPrice) return false;
    const int cat = cats[Pick(cats.size())];
    Line(t_, "press ShopButton");
    double at = t_ + 0.5;
    for (int step = 0; step < std::abs(cat - cat_); ++step, at += 0.9)
      Line(at, cat > cat_ ? "press ShopNextButton" : "press ShopPreviousButton");
    Line(at, "press ShopBuyButton");
    Line(at + 0.5, "press ShopChooseButton");
    Line(at + 0.65, "press ShopCancelButton");
    t_ = at + 1.2;
    save_.balance -= kCatPrice;
    save_.cats.insert(cat);
    cat_ = cat;
    return true;
  }

  void Action() {
    ++plan_.actions;
    const double roll = Uniform(0, 10);
    if (roll < 3 && Upgrades()) return;
    if (roll < 4.5 && Cat()) return;
    if (roll < 6) return Advertisement();
    Run();
  }

  LaunchPlan Finish() && {
    Line(t_, fmt::format("press {}", kEndMark));
    plan_.scriptSeconds = t_;
    return std::move(plan_);
  }

 private:
  Save save_;  // as the plan foresees it (a run's award counted as nothing)
  int cat_;
  std::mt19937_64& random_;
  double t_ = 0.5;  // the scene's buttons take presses from 0.25 s on
  LaunchPlan plan_;
};

}  // namespace

LaunchPlan PlanLaunch(const Save& save, int chosenCat, int maxActions, std::mt19937_64& random) {
  Writer writer(save, chosenCat, random);
  const int actions = std::uniform_int_distribution<int>(1, maxActions)(random);
  for (int i = 0; i < actions; ++i) writer.Action();
  return std::move(writer).Finish();
}

}  // namespace ledger
