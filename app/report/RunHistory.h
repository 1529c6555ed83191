#pragma once
// The runs of one program, for the report's `runs`: one entry per run played (a load of the
// main scene whose start was pressed; one never started, such as the waiting screen a report
// ends on, is no run), with when the hero died in that run's clock (null while alive),
// the kills (once the hero's death was turned into points, the kills they were counted from),
// the level reached, and each owned weapon's level and the damage it dealt; once the
// hero's death has been turned into points, those points and the two stored totals after the
// award (both read from the store, so they show what a later launch will find: none when the
// settings are kept in memory only); the chests
// opened, the relics picked up (grade and kind) and the bosses killed; at the run's end the
// process's resident memory (now and its peak so far) and a summary of the log lines written
// since the previous run ended (how many, how many distinct, the most repeated).
//
// The run's state goes with its scene, so it is sampled after every frame (a dozen numbers, no
// allocation) and the last sample becomes the entry when the next scene takes over.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/scene/Ref.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine
namespace game {
class Weapon;
}

namespace app {

class RunHistory {
 public:
  void AfterFrame(engine::Engine& engine);
  // Every run so far, the one being played last.
  nlohmann::json Entries() const;
  // How many runs have shown their result dialog.
  int ResultsShown() const { return resultsShown_; }
  // The report's `weapons` and `damage_by_weapon` of the latest run (empty objects before one
  // starts) into `report`.
  void AddLatestWeapons(nlohmann::json& report) const;

 private:
  struct Record {
    engine::Ref<game::Weapon> weapon;
    std::string name;
    int level = 0;
    double damage = 0;
  };
  struct Run {
    std::optional<double> timeOfDeath;
    int kills = 0;
    int level = 0;
    bool heroSeen = false;
    bool started = false;  // the start button was pressed: a load that never starts is no run
    nlohmann::json start = nlohmann::json::object();         // the hero and the run bonuses then
    nlohmann::json legacyLevels = nlohmann::json::object();  // stored levels above 0, by name
    int cat = 0;                                             // the cat played
    bool resultShown = false;
    std::optional<int> points;  // set once the award ran
    int chestsOpened = 0, bossesKilled = 0;
    std::vector<std::pair<std::string, std::string>> relics;  // grade and kind of each picked up
    // Set once the award reached the save file.
    std::optional<int> storedPoints, storedTotalPoints;
    std::vector<Record> records;
    // Taken as the run ends (a finished run's; the one under way's when the report is made).
    struct End {
      std::optional<engine::ResidentMemory> memory;
      uint64_t logLines = 0;
      size_t logDistinctLines = 0;
      std::vector<engine::LogTally::Count> logMostRepeated;
    };
    std::optional<End> end;
  };
  // The log lines a run's summary shows, most repeated first.
  static constexpr size_t kMostRepeatedShown = 3;
  Run::End EndFigures() const;
  static nlohmann::json Entry(const Run& run, const Run::End& end);
  static nlohmann::json StartFigures();
  static nlohmann::json LegacyLevels();
  void Begin(engine::Scene& scene);

  const engine::Scene* scene_ = nullptr;
  std::optional<Run> current_;
  std::vector<Run> finished_;
  int resultsShown_ = 0;
  engine::LogTally log_;  // since the previous run ended
};

}  // namespace app
