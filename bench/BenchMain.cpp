#include <benchmark/benchmark.h>

#include "engine/RunState.h"

// Like the application, the benchmark program hands the frame loop the engine's run-state resets
// and standing systems before any benchmark makes an engine.
[[maybe_unused]] static const bool kRunStateRegistered = (engine::RegisterRunState(), true);

BENCHMARK_MAIN();
