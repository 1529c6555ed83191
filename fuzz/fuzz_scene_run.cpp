// A scene that loads must also start and play: the input is a scene file as for fuzz_scene; once
// it loads, a headless engine runs its first frames. Designer values the loader accepts may
// never crash, hang or trip a sanitizer while the scene runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/Settings.h"
#include "fuzz/FuzzSupport.h"
#include "game/RegisterKinds.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  game::RegisterKinds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string name = fuzz::SceneNameIn(text);

  // A fresh engine for every input, as each run of the game starts one.
  engine::Engine engine({.assetsDir = PAWSTORM_ASSETS_DIR});
  engine::PhysicsWorld physics;
  engine::AudioSystem audio{engine::AudioBackend::Silent};
  engine.AddSystem(physics);
  engine.AddSystem(audio);
  engine::GlobalRandom().Seed(1);
  engine::InstallSettings(engine::MakeMemorySettings());
  std::string error;
  if (!engine.LoadSceneFromText(name, text, error)) return 0;
  for (int frame = 0; frame < 3; ++frame) engine.RunFrame(1.0f / 60.0f);
  return 0;
}
