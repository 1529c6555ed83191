#pragma once
// Reads scene data (assets/scenes/<Name>.json) and the templates it names
// (assets/templates/<Name>.json) into objects that are not yet part of any frame.
//
// Loading is all or nothing: any fault (text that does not parse, an unknown key or behaviour
// kind, a field of the wrong type, a number out of its field's range, a reference to nothing, a
// template whose copies would clone it again without end) returns no scene and a message naming
// the file, the object path, the behaviour kind and the field. No behaviour receives any call
// while loading; the engine adopts the roots only after the old scene has been unloaded.
//
// An object is written as
//   {"name": "Hero", "tag": "Player", "active": true, "position": [0, 0], "rotation": 0,
//    "scale": [1, 1], "behaviours": [{"kind": "EnemyTarget", "enabled": true,
//                                     "fields": {"MaxSpeed": 5}}],
//    "children": [ ...objects... ]}
// Only "name" is required. A scene file is {"name": "MainScene", "objects": [ ... ]}; a template
// file is one object whose name is the file's name.
//
// What a scene must hold beyond well-formed data to be played (the objects and the button
// bindings its flow relies on) is for whoever owns the scene to say: a check set for a scene's
// name (SetSceneCheck) reads the built objects, before any of them receives a call, and may
// refuse the load with a reason, which the error gives after the file's name as for any other
// fault of the data. Every load of that name runs it (Load, Check and LoadFromText alike).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class KindRegistry;

struct LoadedScene {
  std::unique_ptr<Scene> scene;                     // holds the templates already
  std::vector<std::unique_ptr<SceneObject>> roots;  // to be adopted, in order
};

// Returns false with `why` set to refuse the scene.
using SceneCheck = std::function<bool(const LoadedScene& scene, std::string& why)>;

class SceneLoader {
 public:
  explicit SceneLoader(std::filesystem::path assetsDir);

  std::optional<LoadedScene> Load(std::string_view sceneName, std::string& error);
  // Loads and drops a scene, for a scene that runs only later: false with `error` set when
  // loading it then would fail.
  bool Check(std::string_view sceneName, std::string& error);
  // The same from a text (tests); templates still come from the assets folder.
  std::optional<LoadedScene> LoadFromText(std::string_view sceneName, std::string_view text,
                                          std::string& error);

  // Names of scenes and templates are plain identifiers: they become file names.
  static bool IsValidName(std::string_view name);

  // The check every later load of `sceneName` runs (one per name; an empty one removes it).
  // Class-level, set once at start up like the kinds.
  static void SetSceneCheck(std::string sceneName, SceneCheck check);

 private:
  std::filesystem::path assetsDir_;
};

}  // namespace engine
