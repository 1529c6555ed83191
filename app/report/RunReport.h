#pragma once
// The run report (--report FILE): the run's own figures, and the parts the drivers add.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/cli/Options.h"
#include "app/report/FrameStats.h"

namespace app {

// The cats the store says are owned (the report's `cats_owned`).
nlohmann::json CatsOwned();

// Writes the report of `run` (the drivers' parts) to --report; false (with its line) when it
// could not be written.
bool WriteReport(const GameOptions& options, uint64_t seed, const FrameStats& stats,
                 double wallSeconds, const nlohmann::json& run);

}  // namespace app
