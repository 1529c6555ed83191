#pragma once
// SpriteLibrary: every sprite of the game, loaded once from the scene data's picture files and
// packed into a few atlas textures, kept for the whole process.
//
// Scene data names a sprite by its name: "Sprite": "cat_orange" (or null for none). An unknown
// name is one log line and the visible placeholder sprite, never a failed load.
//
// Files: `<name>.sprite` (text pixel art, engine/render/PixelArt.h) and `<name>.png`. A PNG may
// have a settings file `<name>.png.meta` with `ppu` and `pivot` lines; without one it is ppu 16,
// pivot at the centre. A sprite's name is its file name without the extension, unique across
// folders: a second file of the same name is one log line and skipped.
//
// Atlas pages are 2048 pixels wide and grow in height (up to 1024) as sprites are added; each
// sprite keeps one transparent pixel to its neighbours. Page 0 also holds the placeholder and a
// small white block for flat-colour quads.
//
// The global library loads `<assets>/sprites` of the running engine by itself on first use
// (once per folder), so scene data can name sprites without any setup.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

struct PixelArt;

class SpriteLibrary {
 public:
  static SpriteLibrary& Global();

  // Loads every picture file below `folder` (recursively): `.sprite` text pixel art and `.png`.
  // A bad file is one log line naming file and line, and is skipped. A folder loads only once.
  void LoadFolder(const std::filesystem::path& folder);
  // Adds one picture made in code (tests, generated art); nullptr with one log line when the
  // name is taken.
  const Sprite* Add(std::string name, const PixelArt& picture);

  const Sprite* Find(std::string_view name) const;  // nullptr when unknown
  // The sprite, or the placeholder with one log line per unknown name.
  const Sprite& FindOrPlaceholder(std::string_view name) const;
  const Sprite& Placeholder() const;
  // A 4x4 white block; draw flat colours with its inner 2x2 region so sampling stays on white.
  const Sprite& White() const;
  size_t Count() const;  // named sprites (not the placeholder)

  size_t PageCount() const;
  const Texture& Page(size_t index) const;

  SpriteLibrary();
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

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
