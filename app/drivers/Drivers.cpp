/*
 * Wraps each helper that plays or watches a run in a Driver, and passes the main loop's calls on
 * to them. MakeDrivers builds the list from the options: the observer, the run history and the
 * starting weapons join in any case, the rest on request. Drivers then forwards each call in the
 * order of adding, so what sends input acts before a frame and what judges the outcome looks after
 * it. At the end the drivers write into one shared JSON object, so their keys must not clash.
 */
#include "app/drivers/Drivers.h"

#include <algorithm>
#include <optional>

#include "app/cli/Options.h"
#include "app/drivers/Bot.h"
#include "app/drivers/BotMenus.h"
#include "app/drivers/Monkey.h"
#include "app/drivers/MonkeyWatch.h"
#include "app/drivers/Script.h"
#include "app/drivers/StartingWeapons.h"
#include "app/report/RunHistory.h"
#include "app/report/RunObserver.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "game/combat/Health.h"
#include "game/player/Player.h"

namespace app {
namespace {

class ObserverDriver : public Driver {
 public:
  void AfterFrame(const Frame&) override { observer_.AfterFrame(); }
  // Merges the summary's keys into the top level of the report; update() overwrites a key that is
  // already there.
  void Report(nlohmann::json& run) const override { run.update(observer_.Summary()); }

 private:
  RunObserver observer_;
};

// Besides recording runs, this driver can end the program, through Finished().
class HistoryDriver : public Driver {
 public:
  explicit HistoryDriver(std::optional<int> toPlay) : toPlay_(toPlay) {}
  void AfterFrame(const Frame& frame) override { runs_.AfterFrame(frame.engine); }
  void Report(nlohmann::json& run) const override {
    run["runs"] = runs_.Entries();
    runs_.AddLatestWeapons(run);
  }
  // Without a number of runs to play this stays false and the history never ends the program. With
  // 3 asked for, it is false at 2 results shown and true from the third on.
  bool Finished() const override { return toPlay_ && runs_.ResultsShown() >= *toPlay_; }

 private:
  RunHistory runs_;
  std::optional<int> toPlay_;
};

class BotDriver : public Driver {
 public:
  explicit BotDriver(uint64_t seed) : bot_(seed) {}
  void BeforeFrame(const Frame& frame) override { bot_.Steer(frame.seconds); }

 private:
  Bot bot_;
};

class BotMenusDriver : public Driver {
 public:
  // The active scene is asked for anew each frame, because closing the legacy screen reloads it
  // and a kept reference would dangle.
  void BeforeFrame(const Frame& frame) override { menus_.BeforeFrame(frame.engine.ActiveScene()); }

 private:
  BotMenus menus_;
};

class ScriptDriver : public Driver {
 public:
  explicit ScriptDriver(std::vector<ScriptAction> actions) : script_(std::move(actions)) {}
  void BeforeFrame(const Frame& frame) override {
    // The script runs on the unscaled clock, the same one WhileAway continues while no frame runs,
    // so its times do not depend on the game's time scale.
    script_.BeforeFrame(engine::Time::UnscaledTime(), &frame.render);
  }
  void WhileAway(double unscaledSeconds) override { script_.WhileAway(unscaledSeconds); }
  // A single failed screenshot is enough to make the whole run count as failed.
  bool OutputsWritten() const override { return script_.ScreenshotsFailed() == 0; }

 private:
  ScriptPlayer script_;
};

class MonkeyDriver : public Driver {
 public:
  MonkeyDriver(uint64_t seed, int width, int height) : monkey_(seed, width, height) {}
  void BeforeFrame(const Frame&) override { monkey_.BeforeFrame(); }
  void Report(nlohmann::json& run) const override { run["monkey_actions"] = monkey_.Actions(); }

 private:
  Monkey monkey_;
};

class MonkeyWatchDriver : public Driver {
 public:
  void AfterFrame(const Frame& frame) override { watch_.AfterFrame(frame.engine.ActiveScene()); }
  void Report(nlohmann::json& run) const override {
    run["monkey_violations"] = watch_.Violations();
    run["monkey_violation_count"] = watch_.Count();
  }

 private:
  MonkeyWatch watch_;
};

// --invincible: every load of the main scene brings a new hero, which waits behind the waiting
// screen before anything can touch it, so marking the hero before each frame is soon enough.
class InvincibleDriver : public Driver {
 public:
  void BeforeFrame(const Frame&) override {
    if (!game::Player::HasInstance()) return;
    if (auto* health = game::Player::Instance().GetBehaviour<game::Health>())
      health->invincible = true;
  }
};

// The weapons are given through the game's hook before the first weapon choice of each run.
class StartingWeaponsDriver : public Driver {
 public:
  explicit StartingWeaponsDriver(std::vector<StartingWeapon> weapons)
      : weapons_(std::move(weapons)) {}

 private:
  StartingWeapons weapons_;
};

}  // namespace

void Drivers::BeforeFrame(const Frame& frame) {
  for (auto& driver : drivers_) driver->BeforeFrame(frame);
}

void Drivers::AfterFrame(const Frame& frame) {
  for (auto& driver : drivers_) driver->AfterFrame(frame);
}

void Drivers::WhileAway(double unscaledSeconds) {
  for (auto& driver : drivers_) driver->WhileAway(unscaledSeconds);
}

void Drivers::Report(nlohmann::json& run) const {
  for (const auto& driver : drivers_) driver->Report(run);
}

// Every driver is asked, so each says what it failed to write.
bool Drivers::OutputsWritten() const {
  bool written = true;
  // The call stands left of && on purpose: with `written` first, one false would short-circuit and
  // the drivers after it would not be asked.
  for (const auto& driver : drivers_) written = driver->OutputsWritten() && written;
  return written;
}

bool Drivers::Finished() const {
  // One finished driver is enough to end the program; those that keep the base class's answer have
  // no say.
  return std::any_of(drivers_.begin(), drivers_.end(),
                     [](const auto& driver) { return driver->Finished(); });
}

// Drivers live on the heap behind unique_ptr, so their addresses stay the same when the list grows
// or is returned.
Drivers MakeDrivers(const GameOptions& options, uint64_t seed) {
  Drivers drivers;
  drivers.Add(std::make_unique<ObserverDriver>());
  drivers.Add(std::make_unique<HistoryDriver>(options.RunsToPlay()));
  if (options.bot) {
    drivers.Add(std::make_unique<BotDriver>(seed));
    drivers.Add(std::make_unique<BotMenusDriver>());
  }
  // The file name decides whether there is a script, while the actions come from options.script,
  // which must be filled in before this call. They are copied, since the options are const here.
  if (!options.scriptFile.empty()) drivers.Add(std::make_unique<ScriptDriver>(options.script));
  if (options.monkey) {
    // The monkey's seed is the value of its own option; `seed` goes to the bot alone.
    drivers.Add(
        std::make_unique<MonkeyDriver>(*options.monkey, options.windowWidth, options.windowHeight));
    drivers.Add(std::make_unique<MonkeyWatchDriver>());
  }
  if (options.invincible) drivers.Add(std::make_unique<InvincibleDriver>());
  // It overrides none of the loop's calls; being in the list keeps its StartingWeapons alive as
  // long as the other drivers.
  drivers.Add(std::make_unique<StartingWeaponsDriver>(options.equip));
  return drivers;
}

}  // namespace app
