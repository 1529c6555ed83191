#pragma once
// SaveNotice: on the waiting screen's notice that progress cannot be saved. The notice shows only
// while the settings are kept in memory (a save that cannot be written, a second running copy, a
// folder that cannot be used, a disk that filled during an earlier run of this session): before
// its first frame, that is at every load of the main scene, the behaviour hides its own object
// when the save is being written.
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

class SaveNotice : public engine::Behaviour {
 public:
  void OnStart() override;
};

}  // namespace game
