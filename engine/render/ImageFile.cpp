/*
 * Moves pictures between PNG files and tightly packed Color32 rows by way of SDL surfaces. Loading
 * decodes, converts and copies the pixels out, while saving wraps the caller's pixels in a
 * surface. Both give the reason for a failure in `error`.
 */
#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {
namespace {

// Pictures larger than this would not fit an atlas page.
constexpr int kMaxSide = 2048;

}  // namespace

std::optional<PixelArt> LoadPng(const std::filesystem::path& path, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = IMG_GetError();
    return std::nullopt;
  }
  // A decoded file may be paletted or have no alpha; the row copy below relies on four bytes per
  // pixel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = SDL_GetError();
    return std::nullopt;
  }
  // Stays empty for an oversized picture, so both outcomes pass through the one release of `rgba`.
  std::optional<PixelArt> art;
  if (rgba->w > kMaxSide || rgba->h > kMaxSide) {
    error = "larger than 2048 pixels on a side";
  } else {
    art.emplace();
    art->width = rgba->w;
    art->height = rgba->h;
    art->pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    // Row by row, because a surface's pitch is in bytes and may include padding after the pixels,
    // while `art->pixels` has none.
    for (int row = 0; row < rgba->h; ++row)
      std::memcpy(
          &art->pixels[static_cast<size_t>(row) * rgba->w],
          static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
          static_cast<size_t>(rgba->w) * sizeof(Color32));
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  return art;
}

bool SavePng(const std::filesystem::path& path, int width, int height, const Color32* pixels,
             std::string& error) {
  // SDL only reads through this pointer while saving.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Color32*>(pixels), width, height, 32, width * static_cast<int>(sizeof(Color32)),
      SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!saved) error = IMG_GetError();
  // Releases only the surface; the pixels still belong to the caller.
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace engine
