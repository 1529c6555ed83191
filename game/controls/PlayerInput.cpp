#include "game/controls/PlayerInput.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/store/Settings.h"
#include "engine/ui/Joystick.h"
#include "game/combat/Health.h"
#include "game/core/DeveloperMode.h"
#include "game/core/DialogManager.h"
#include "game/core/TimeManager.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/levels/LevelManager.h"
#include "game/meta/LegacyManager.h"
#include "game/meta/PlayerMetaData.h"
#include "game/meta/StoredChange.h"
#include "game/player/CharacterController.h"

namespace game {

void PlayerInput::Describe(engine::KindBuilder<PlayerInput>& kind) {
  kind.Field("Joy", &PlayerInput::Joy).Field("Bezier", &PlayerInput::Bezier);
}

void PlayerInput::OnStart() { characterController = GetBehaviour<CharacterController>(); }

void PlayerInput::OnFrame() {
  // The keys that change the save are wanted most where play is paused: on the waiting screen
  // and the legacy screen.
  if (DeveloperMode::Enabled()) SaveKeys();
  if (TimeManager::IsPaused()) return;
  if (CharacterController* cc = characterController.Get()) {
    const engine::Joystick* joy = Joy.Get();
    cc->DesiredDirection = joy ? engine::Vec2{joy->Horizontal(), joy->Vertical()} : engine::Vec2{};
  }
  if (DeveloperMode::Enabled()) DeveloperKeys();
}

void PlayerInput::SaveKeys() {
  using engine::Input;
  using engine::Key;
  const bool points = Input::GetKeyDown(Key::F3), wipe = Input::GetKeyDown(Key::F4);
  if (!points && !wipe) return;
  // Each line comes once the change is stored, so a tool that kills the game can tell what the
  // save holds from the log.
  if (points) {
    engine::Settings().SetInt(kLegacyPointsKey, 999999);
    LogStoredChange("F3: 999999 legacy points stored",
                    "F3: 999999 legacy points kept in memory only (not saved)");
  }
  if (wipe) {
    engine::Settings().DeleteAll();
    LogStoredChange("F4: every stored setting deleted",
                    "F4: every setting deleted in memory only (not saved)");
  }
  // An open legacy screen shows the save as it now is.
  if (LegacyManager* legacy = Object().GetScene()->FindFirst<LegacyManager>())
    legacy->ReadStoredLevels();
}

void PlayerInput::DeveloperKeys() {
  using engine::Input;
  using engine::Key;
  if (Input::GetKeyDown(Key::F1))
    if (Health* health = GetBehaviour<Health>()) health->Die();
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
  if (!isQuitting) DialogManager::Instance().DoDialog_Result();
}

}  // namespace game
