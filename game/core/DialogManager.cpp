#include "game/core/DialogManager.h"

#include "engine/platform/Log.h"

namespace game {

void DialogManager::Describe(engine::KindBuilder<DialogManager>& kind) {
  kind.Field("PlayerPos", &DialogManager::PlayerPos);
}

void DialogManager::DoDialog_Result() { engine::log::Info("result dialog requested"); }

}  // namespace game
