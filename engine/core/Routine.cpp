/*
 * Logs an exception that escapes a routine instead of passing it on to whoever resumed it.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    // Rethrown to learn its type.
    throw;
  } catch (const std::exception& e) {
    log::Error("a timed routine failed and was stopped: {}", e.what());
  } catch (...) {
    log::Error("a timed routine failed and was stopped");
  }
}

}  // namespace engine
