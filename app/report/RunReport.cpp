/*
 * Gathers the run's own figures and the drivers' parts into one JSON object and writes it to the
 * report file; also lists the cats stored as owned.
 */
#include "app/report/RunReport.h"

#include <string>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "game/meta/DatabaseManager.h"
#include "game/meta/ShopManager.h"

namespace app {

nlohmann::json CatsOwned() {
  // Made an array from the start, so that no cats give [] and not null.
  nlohmann::json owned = nlohmann::json::array();
  for (int cat = 0; cat < game::ShopManager::kCatCount; ++cat)
    if (game::DatabaseManager::StoredAsOwned(cat)) owned.push_back(cat);
  return owned;
}

bool WriteReport(const GameOptions& options, uint64_t seed, const FrameStats& stats,
                 double wallSeconds, const nlohmann::json& run) {
  nlohmann::json report = {
      {"seed", seed},
      {"frames", engine::Time::FrameCount()},
      {"game_seconds", engine::Time::GameTime()},
      {"wall_seconds", wallSeconds},
      {"frame_ms", stats.Summary()},
      {"bot", options.bot},
  };
  // A key in `run` replaces one of the same name above, so a part that carried its own `seed`
  // would hide this one.
  report.update(run);
  std::string error;
  if (!engine::WriteWholeFile(options.reportFile, report.dump(2) + '\n', error)) {
    engine::log::Error("cannot write the run report to {}: {}",
                       engine::log::Shown(options.reportFile), error);
    return false;
  }
  return true;
}

}  // namespace app
