#pragma once
// DialogManager: the hub of the run's dialogs. For now it holds the hero's start position
// (PlayerPos, from the scene data), which also receives the hero's last position when the hero's
// object is destroyed; the dialogs themselves come with the run flow.
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

class DialogManager : public Singleton<DialogManager> {
 public:
  static void Describe(engine::KindBuilder<DialogManager>& kind);

  engine::Vec2 PlayerPos;

  // Asked for by the hero's input when the hero's object goes. The result dialog itself comes
  // with the run flow; until then the request is only logged.
  void DoDialog_Result();
};

}  // namespace game
