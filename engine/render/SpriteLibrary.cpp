/*
 * Loads pictures from asset folders or from code, packs them into shared atlas textures and hands
 * out sprites by name. LoadFolder reads and claims names first, sorts the pictures by height, then
 * packs and publishes each one; Add does the same for a single picture. Both go through
 * Impl::Pack, which finds room on a page, copies the pixels in and creates the Sprite. Sprites and
 * textures stay at fixed addresses for the library's lifetime, so callers may keep pointers to
 * them.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <deque>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/loop/AssetFolders.h"
#include "engine/loop/AssetNames.h"
#include "engine/loop/Engine.h"
#include "engine/render/ImageFile.h"
#include "engine/render/PixelArt.h"
#include "engine/render/ShelfPacker.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int kPageWidth = 2048;
// 1024 rows: the GPU copy (picture over silhouette) is then 2048x2048, which every renderer takes.
constexpr int kPageMaxHeight = 1024;
constexpr int kPageMinHeight = 64;
constexpr int kPadding = 1;

// Doubles from at least 64 rows until `needed` fits, then cuts to `max`, so a page is not resized
// for every new shelf. From an empty page, 100 needed rows give 128. The caller must pass a `max`
// no smaller than `needed`.
int GrownHeight(int needed, int current, int max) {
  int height = std::max(current, kPageMinHeight);
  while (height < needed) height *= 2;
  return std::min(height, max);
}

PixelArt Placeholder() {
  // Magenta and black squares: impossible to mistake for real art.
  PixelArt art;
  art.width = art.height = 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      art.pixels.push_back(((x / 4 + y / 4) % 2) ? Color32{0, 0, 0, 255}
                                                 : Color32{255, 0, 255, 255});
  return art;
}

PixelArt WhiteBlock() {
  PixelArt art;
  // Four pixels a side leave a 2x2 middle once the overlay has stepped one pixel in from each
  // edge.
  art.width = art.height = 4;
  art.pixels.assign(16, Color32{255, 255, 255, 255});
  return art;
}

struct LoadedPicture {
  std::string name, source;
  PixelArt art;
};

// Logs its own warning when a file cannot be read or decoded, so the caller just skips an empty
// result.
std::optional<PixelArt> ReadPicture(const std::filesystem::path& path, const std::string& source) {
  if (path.extension() == ".sprite") {
    std::string text;
    if (!ReadTextFile(path, text)) {
      log::Warning("{}: cannot be read; sprite skipped", source);
      return std::nullopt;
    }
    return ParsePixelArt(text, source);
  }
  std::string error;
  std::optional<PixelArt> art = LoadPng(path, error);
  if (!art) {
    log::Warning("{}: not a readable PNG ({}); sprite skipped", source, error);
    return std::nullopt;
  }
  std::filesystem::path settings = path;
  // Appends to the whole file name instead of replacing the extension: "cat.png" is paired with
  // "cat.png.meta".
  settings += ".meta";
  std::string text;
  if (std::filesystem::exists(settings) && ReadTextFile(settings, text))
    ParseSpriteSettings(text, source + ".meta", *art);  // a bad settings file keeps the defaults
  return art;
}

}  // namespace

struct SpriteLibrary::Impl {
  struct Page {
    std::unique_ptr<Texture> texture;
    ShelfPacker packer;
  };
  // Growing this vector moves the pages, but each texture sits behind its own pointer, so the
  // addresses held by sprites survive.
  std::vector<Page> pages;
  std::deque<Sprite> sprites;  // a deque never moves its elements: Sprite pointers stay valid
  AssetNames<Sprite> names{"sprite", "drawing the placeholder"};
  const Sprite* placeholder = nullptr;
  const Sprite* white = nullptr;
  LoadedFolders loadedFolders;

  // Takes the first page with room and opens a new one only when none has any. The name is not
  // checked here; callers claim it beforehand.
  const Sprite& Pack(std::string name, const PixelArt& art) {
    Page* page = nullptr;
    std::optional<PackedPosition> at;
    for (Page& p : pages)
      if ((at = p.packer.Place(art.width, art.height))) {
        page = &p;
        break;
      }
    if (!page) {
      // A picture too large for a normal page gets a page of its own size.
      const int width = std::max(kPageWidth, art.width + 2 * kPadding);
      const int maxHeight = std::max(kPageMaxHeight, art.height + 2 * kPadding);
      // The texture starts with no rows and grows below as shelves fill.
      pages.push_back(
          {std::make_unique<Texture>(width, 0), ShelfPacker(width, maxHeight, kPadding)});
      page = &pages.back();
      at = page->packer.Place(art.width, art.height);
    }
    Texture& texture = *page->texture;
    const int needed = page->packer.UsedHeight();
    // The limit rises to `needed` for a page made for an oversized picture, which would otherwise
    // be cut off at 1024 rows.
    if (needed > texture.Height())
      texture.Resize(texture.Width(),
                     GrownHeight(needed, texture.Height(), std::max(kPageMaxHeight, needed)));
    texture.Blit(at->x, at->y, art.width, art.height, art.pixels.data());

    Sprite& sprite = sprites.emplace_back();
    sprite.name = std::move(name);
    sprite.texture = &texture;
    sprite.x = at->x;
    sprite.y = at->y;
    sprite.width = art.width;
    sprite.height = art.height;
    sprite.pivot = art.pivot;
    sprite.pixelsPerUnit = art.pixelsPerUnit;
    return sprite;
  }
};

// These two skip the name table: they are neither claimed nor published, and are reached through
// their own accessors.
SpriteLibrary::SpriteLibrary() : impl_(std::make_unique<Impl>()) {
  impl_->placeholder = &impl_->Pack("placeholder", engine::Placeholder());
  impl_->white = &impl_->Pack("white", WhiteBlock());
}

SpriteLibrary::~SpriteLibrary() = default;

SpriteLibrary& SpriteLibrary::Global() {
  static SpriteLibrary library;
  static RunningEngineAssets running("sprites");
  // Checked on every call, so a newly reported sprites folder is loaded at the next use without a
  // separate setup step.
  if (auto folder = running.NewFolder()) library.LoadFolder(*folder);
  return library;
}

void SpriteLibrary::LoadFolder(const std::filesystem::path& folder) {
  // A folder that was already loaded is ignored, so repeated calls do not pack its pictures twice.
  if (!impl_->loadedFolders.FirstTime(folder)) return;
  const std::vector<std::filesystem::path> files =
      FindAssetFiles(folder, {".sprite", ".png"}, "sprite");

  std::vector<LoadedPicture> batch;
  for (const auto& path : files) {
    // Log lines name the file from the sprites folder on: "sprites/heroes/cat_0.sprite".
    std::string source = path.lexically_relative(folder.parent_path()).generic_string();
    std::string name = path.stem().string();
    std::optional<PixelArt> art = ReadPicture(path, source);
    // The name is claimed only after the picture has been read, so a broken file does not take it
    // from a good one with the same stem.
    if (!art || !impl_->names.Claim(name, source)) continue;
    batch.push_back({std::move(name), std::move(source), std::move(*art)});
  }
  // Tallest first packs shelves tightest.
  std::stable_sort(batch.begin(), batch.end(), [](const LoadedPicture& a, const LoadedPicture& b) {
    // The sort is stable, so pictures of equal height keep the order in which the files were
    // found.
    return a.art.height > b.art.height;
  });
  for (LoadedPicture& picture : batch) {
    impl_->names.Publish(impl_->Pack(picture.name, picture.art));
  }
}

const Sprite* SpriteLibrary::Add(std::string name, const PixelArt& picture) {
  // A refused name returns nullptr before anything is packed, so it costs no atlas room.
  if (!impl_->names.Claim(name, "(made in code)")) return nullptr;
  const Sprite& sprite = impl_->Pack(std::move(name), picture);
  impl_->names.Publish(sprite);
  return &sprite;
}

const Sprite* SpriteLibrary::Find(std::string_view name) const { return impl_->names.Find(name); }

const Sprite& SpriteLibrary::FindOrPlaceholder(std::string_view name) const {
  return impl_->names.FindOr(name, *impl_->placeholder);
}

const Sprite& SpriteLibrary::Placeholder() const { return *impl_->placeholder; }
const Sprite& SpriteLibrary::White() const { return *impl_->white; }
size_t SpriteLibrary::Count() const { return impl_->names.Count(); }
size_t SpriteLibrary::PageCount() const { return impl_->pages.size(); }
// The index is not checked; it must be below PageCount().
const Texture& SpriteLibrary::Page(size_t index) const { return *impl_->pages[index].texture; }

// A name that is not found loads as the placeholder, so the field still points at a drawable
// sprite.
bool FieldCodec<const Sprite*>::Load(const Sprite*& out, const nlohmann::json& j, FieldContext&,
                                     std::string& error) {
  return LoadAssetName(out, j, "sprite", error, [](const std::string& name) -> const Sprite& {
    return SpriteLibrary::Global().FindOrPlaceholder(name);
  });
}

}  // namespace engine
