#pragma once
// What drives or watches a run from outside the game (the bot and its menus, a script, the
// monkey and its watch, the run's observers, a developer's starting weapons and invincibility):
// the main loop calls each before every frame and after it, in the order the factory made them,
// and at the end each adds its part of the run report. A driver reaches the game only through
// these calls, so the loop knows none of them by name.
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
class RenderSystem;
}  // namespace engine

namespace app {

struct GameOptions;

struct Frame {
  engine::Engine& engine;
  engine::RenderSystem& render;
  float seconds = 0;  // the coming frame's step
};

class Driver {
 public:
  virtual ~Driver() = default;
  virtual void BeforeFrame(const Frame&) {}
  virtual void AfterFrame(const Frame&) {}
  // While the window is out of sight no frame runs and the unscaled clock stands still:
  // `unscaledSeconds` is that clock with the time away added.
  virtual void WhileAway(double /*unscaledSeconds*/) {}
  // Its keys of the run report; called before the scene is torn down.
  virtual void Report(nlohmann::json& /*run*/) const {}
  // False when an output it was asked for was not written: the run then fails.
  virtual bool OutputsWritten() const { return true; }
  // True once the program has done what it was asked for and should end.
  virtual bool Finished() const { return false; }
};

// The drivers of one run, called in order.
class Drivers {
 public:
  void Add(std::unique_ptr<Driver> driver) { drivers_.push_back(std::move(driver)); }
  void BeforeFrame(const Frame& frame);
  void AfterFrame(const Frame& frame);
  void WhileAway(double unscaledSeconds);
  void Report(nlohmann::json& run) const;
  bool OutputsWritten() const;
  bool Finished() const;

 private:
  std::vector<std::unique_ptr<Driver>> drivers_;
};

// The drivers the options ask for, in the order they act: the run's observers after each frame
// first, then before each frame the bot, its menus, the script, the monkey (its watch after the
// frame), the hero's invincibility; and the starting weapons, which act through the game's own
// hook. `seed` is the run's.
Drivers MakeDrivers(const GameOptions& options, uint64_t seed);

}  // namespace app
