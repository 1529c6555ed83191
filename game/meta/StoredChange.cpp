/*
 * Chooses between the caller's two finished texts by the store's state at the time of the call.
 */
#include "game/meta/StoredChange.h"

#include "engine/core/Log.h"
#include "engine/store/Settings.h"

namespace game {

void LogStoredChange(const std::string& stored, const std::string& inMemory) {
  engine::log::Info("{}", engine::Settings().IsPersistent() ? stored : inMemory);
}

}  // namespace game
