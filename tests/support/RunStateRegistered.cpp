// Like the application, the test program hands the frame loop the engine's run-state resets and
// standing systems before any test makes an engine (tests that never load the game's kinds
// included).
#include "engine/RunState.h"

namespace {

[[maybe_unused]] const bool kRegistered = (engine::RegisterRunState(), true);

}  // namespace
