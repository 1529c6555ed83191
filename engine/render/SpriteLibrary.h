#pragma once
// SpriteLibrary: every sprite of the game, loaded once from the scene data's picture files and
// packed into a few atlas textures, kept for the whole process.
//
// Scene data names a sprite by its name: "Sprite": "cat_orange" (or null for none). An unknown
// name is one log line and the visible placeholder sprite, never a failed load.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class SpriteLibrary {
 public:
  static SpriteLibrary& Global();

  // Loads every picture file below `folder` (recursively): `.sprite` text pixel art and `.png`.
  // A bad file is one log line naming file and line, and is skipped.
  void LoadFolder(const std::filesystem::path& folder);

  const Sprite* Find(std::string_view name) const;  // nullptr when unknown
  // The sprite, or the placeholder with one log line per unknown name.
  const Sprite& FindOrPlaceholder(std::string_view name) const;
  const Sprite& Placeholder() const;
  size_t Count() const;

  SpriteLibrary();
  ~SpriteLibrary();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

template <>
struct FieldCodec<const Sprite*> {
  static bool Load(const Sprite*& out, const nlohmann::json& j, FieldContext& ctx,
                   std::string& error);
};

}  // namespace engine
