#pragma once
// PlayerInput: turns the on-screen joystick into the hero's desired direction each frame, and
// serves the developer keys (only with --dev: some of them change stored settings or end the
// run, and a player must never lose a save to a stray key). F3 and F4, which change the save, act
// while the game is paused too (the waiting and legacy screens); the keys of play (F1, keypad 1
// to 4) only while it runs.
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Joystick;
}

namespace game {

class CharacterController;

class PlayerInput : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<PlayerInput>& kind);

  engine::Ref<CharacterController> characterController;
  engine::Ref<engine::Joystick> Joy;
  engine::Ref<engine::SceneObject> Bezier;
  bool isQuitting = false;

  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;
  void OnApplicationQuit() override { isQuitting = true; }

 private:
  void SaveKeys();
  void DeveloperKeys();
};

}  // namespace game
