// The scene loader reading a template file: the input is written as a template beside copies of
// the real ones, and a scene that clones it is loaded. Any text loads, or no scene and an error.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/loop/Engine.h"
#include "engine/scene/SceneLoader.h"
#include "fuzz/FuzzSupport.h"
#include "game/RegisterKinds.h"

namespace {
namespace fs = std::filesystem;

// An assets folder whose templates are links to the real ones.
const fs::path& Assets() {
  static const fs::path folder = [] {
    fs::path dir = fuzz::ScratchFolder("template");
    fs::create_directory(dir / "templates");
    for (const auto& entry : fs::directory_iterator(fs::path(PAWSTORM_ASSETS_DIR) / "templates"))
      fs::create_symlink(entry.path(), dir / "templates" / entry.path().filename());
    return dir;
  }();
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  game::RegisterKinds();
  static engine::Engine engine({.assetsDir = PAWSTORM_ASSETS_DIR});
  (void)Assets();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // A template's file is named after it: a real template in the corpus replaces its own link.
  std::string name = "FuzzTemplate";
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_object() && doc.contains("name") && doc["name"].is_string() &&
      engine::SceneLoader::IsValidName(doc["name"].get<std::string>()))
    name = doc["name"].get<std::string>();

  const fs::path templates = Assets() / "templates";
  const fs::path file = templates / (name + ".json");
  const fs::path real = fs::path(PAWSTORM_ASSETS_DIR) / "templates" / (name + ".json");
  fs::remove(file);
  {
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  const std::string scene = R"({"name": "FuzzScene", "objects": [{"name": "Holder", "behaviours": [
      {"kind": "PixelExplosionOnDestroy", "fields": {"QuadTemplate": {"template": ")" +
                            name + R"("}}}]}]})";
  std::string error;
  auto loaded = engine::SceneLoader(Assets()).LoadFromText("FuzzScene", scene, error);
  fuzz::Require(loaded.has_value() || !error.empty());
  fuzz::ShowError(error);
  loaded.reset();
  fs::remove(file);
  if (fs::exists(real)) fs::create_symlink(real, file);
  return 0;
}
