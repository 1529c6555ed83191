#pragma once
// A headless engine for tests: the real scene data, a fixed frame step, a seeded generator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/Settings.h"
#include "game/RegisterKinds.h"
#include "game/core/DialogManager.h"
#include "game/core/TimeManager.h"
#include "tests/support/SavingStore.h"

namespace testing_support {

inline constexpr float kFrame = 1.0f / 60.0f;

// The kinds are registered before the engine starts, as the game does, so the engine's start
// also resets the game's class-level run state.
struct KindsRegistered {
  KindsRegistered() { game::RegisterKinds(); }
};

class TestWorld : public ::testing::Test {
 protected:
  explicit TestWorld(std::string assetsDir = PAWSTORM_ASSETS_DIR)
      : engine_({.assetsDir = std::move(assetsDir)}) {
    LoadSpritesOnce();
    engine::GlobalRandom().Seed(12345);
    // Every test starts with an empty save that is written as it should be.
    engine::InstallSettings(std::make_unique<SavingStore>());
    engine_.AddSystem(physics_);
    engine_.AddSystem(audio_);
  }

  static void LoadSpritesOnce() {
    static bool loaded = false;
    if (!loaded) engine::SpriteLibrary::Global().LoadFolder(PAWSTORM_ASSETS_DIR "/sprites");
    loaded = true;
  }

  engine::Scene& scene() { return engine_.ActiveScene(); }
  // Input simulated before a frame is that frame's input; the engine ends it with the frame.
  void Frames(int count, float seconds = kFrame) {
    for (int i = 0; i < count; ++i) engine_.RunFrame(seconds);
  }
  void Load(const std::string& name) {
    std::string error;
    ASSERT_TRUE(engine_.LoadScene(name, error)) << error;
  }
  // The main scene pauses behind its waiting screen before its first frame. Tests of play that
  // need neither the start button nor its first weapon choice put the screen away after that
  // frame: hidden, and the game running.
  // The main scene loaded, its first frame run and its waiting screen put away: play under way.
  void StartPlay() {
    Load("MainScene");
    Frames(1);
    SkipWaitingScreen();
  }
  void SkipWaitingScreen() {
    if (engine::SceneObject* wait = game::DialogManager::Instance().WaitGame.Get())
      wait->SetActive(false);
    game::TimeManager::Unpause();
  }

  // Pictures of the world leave the interface out: the heads-up display and the waiting screen
  // are drawn over it (and tested on their own).
  void HideInterface() {
    if (engine::SceneObject* canvas = scene().Find("Canvas")) canvas->SetActive(false);
  }

  KindsRegistered kinds_;
  engine::Engine engine_;
  engine::PhysicsWorld physics_;
  engine::AudioSystem audio_{engine::AudioBackend::Silent};
};

// Records engine calls as "<object>.<call>" lines, shared by every instance.
class CallRecorder : public engine::Behaviour {
 public:
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  static void Register() { engine::KindRegistry::Global().Register<CallRecorder>("CallRecorder"); }
  static void Describe(engine::KindBuilder<CallRecorder>& k) {
    k.Field("Label", &CallRecorder::Label);
  }

  std::string Label;

  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override { Note("frame"); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }
  void OnApplicationQuit() override { Note("quit"); }

 private:
  void Note(const char* call) { Calls().push_back(Object().Name() + "." + call); }
};

// Index of the first recorded call equal to `call`, or -1.
inline int IndexOf(const std::vector<std::string>& calls, const std::string& call) {
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i] == call) return static_cast<int>(i);
  return -1;
}

}  // namespace testing_support
