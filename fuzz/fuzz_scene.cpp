// The scene loader (engine/scene/SceneLoader.cpp) with the game's kinds registered: the input is
// a scene file; the templates it names come from the real scene data. Any text loads a scene,
// or no scene and an error naming the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/scene/SceneLoader.h"
#include "fuzz/FuzzSupport.h"
#include "game/RegisterKinds.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  game::RegisterKinds();
  // Sprite and clip fields find their libraries through the running engine's scene data.
  static engine::Engine engine({.assetsDir = PAWSTORM_ASSETS_DIR});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string name = fuzz::SceneNameIn(text);

  std::string error;
  auto loaded = engine::SceneLoader(PAWSTORM_ASSETS_DIR).LoadFromText(name, text, error);
  fuzz::Require(loaded.has_value() || !error.empty());
  fuzz::ShowError(error);
  return 0;
}
