/*
 * Switches its own object off when the settings are persistent.
 */
#include "game/meta/SaveNotice.h"

#include "engine/store/Settings.h"

namespace game {

void SaveNotice::OnStart() {
  if (engine::Settings().IsPersistent()) Object().SetActive(false);
}

}  // namespace game
