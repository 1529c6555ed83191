/*
 * Passes the joystick's position to CharacterController and handles the developer keys in one
 * per-frame step, which does nothing while the game is paused. It only writes DesiredDirection;
 * the controller clamps that and turns it into velocity on its physics step. When this object is
 * destroyed, the result dialog opens unless isQuitting was set.
 */
#include "game/player/PlayerInput.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/store/Settings.h"
#include "engine/ui/Joystick.h"
#include "game/combat/Health.h"
#include "game/core/DeveloperMode.h"
#include "game/core/DialogManager.h"
#include "game/core/TimeManager.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/levels/LevelManager.h"
#include "game/meta/PlayerMetaData.h"
#include "game/player/CharacterController.h"

namespace game {

void PlayerInput::Describe(engine::KindBuilder<PlayerInput>& kind) {
  kind.Field("Joy", &PlayerInput::Joy).Field("Bezier", &PlayerInput::Bezier);
}

void PlayerInput::OnStart() { characterController = GetBehaviour<CharacterController>(); }

void PlayerInput::OnFrame() {
  if (TimeManager::IsPaused()) return;
  if (CharacterController* cc = characterController.Get()) {
    const engine::Joystick* joy = Joy.Get();
    // Without a joystick the direction is zero, so the hero stops instead of keeping its last
    // heading.
    cc->DesiredDirection = joy ? engine::Vec2{joy->Horizontal(), joy->Vertical()} : engine::Vec2{};
  }
  if (DeveloperMode::Enabled()) DeveloperKeys();
}

void PlayerInput::DeveloperKeys() {
  using engine::Input;
  using engine::Key;
  if (Input::GetKeyDown(Key::F1))
    if (Health* health = GetBehaviour<Health>()) health->Die();
  // Each line comes once the change is stored, so a tool that kills the game can tell what the
  // save holds from the log.
  if (Input::GetKeyDown(Key::F3)) {
    engine::Settings().SetInt(kLegacyPointsKey, 999999);
    engine::log::Info("F3: 999999 legacy points stored");
  }
  if (Input::GetKeyDown(Key::F4)) {
    engine::Settings().DeleteAll();
    engine::log::Info("F4: every stored setting deleted");
  }
  // One press asks for three spawns, since GetKeyDown reports the press and not the hold.
  if (Input::GetKeyDown(Key::Keypad1))
    for (int i = 0; i < 3; ++i) EnemySpawnManager::Instance().SpawnEnemies();
  if (Input::GetKeyDown(Key::Keypad2)) EnemySpawnManager::Instance().SpawnBoss();
  if (Input::GetKeyDown(Key::Keypad3)) {
    if (engine::SceneObject* bezier = Bezier.Get())
      bezier->SetActive(!bezier->ActiveSelf());
    else
      engine::log::Info("keypad 3: there is no laser object");
  }
  if (Input::GetKeyDown(Key::Keypad4)) LevelManager::Instance().LevelUp();
}

void PlayerInput::OnDestroyed() {
  // OnApplicationQuit sets the flag, so closing the game does not ask for a dialog during
  // shutdown.
  if (!isQuitting) DialogManager::Instance().DoDialog_Result();
}

}  // namespace game
