#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/core/Files.h"

namespace engine {
namespace {

// Pictures larger than this would not fit an atlas page.
constexpr int kMaxSide = 2048;

// An SDL stream that keeps what is written to it in `bytes`. SDL_image writes its PNG through
// a stream and does not tell when the file's last bytes failed to reach the disk (its close is
// not checked), so the picture is made in memory and written by WriteWholeFile, which does.
struct MemoryStream {
  std::string bytes;
  size_t at = 0;

  static MemoryStream& Of(SDL_RWops* stream) {
    return *static_cast<MemoryStream*>(stream->hidden.unknown.data1);
  }
  static Sint64 Size(SDL_RWops* stream) { return static_cast<Sint64>(Of(stream).bytes.size()); }
  static Sint64 Seek(SDL_RWops* stream, Sint64 offset, int whence) {
    MemoryStream& m = Of(stream);
    const Sint64 from = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.at)
                                                : static_cast<Sint64>(m.bytes.size());
    if (from + offset < 0) return SDL_SetError("seek before the start of a picture in memory");
    m.at = static_cast<size_t>(from + offset);
    return static_cast<Sint64>(m.at);
  }
  static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
  static size_t Write(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    MemoryStream& m = Of(stream);
    const size_t length = size * count;
    if (m.bytes.size() < m.at + length) m.bytes.resize(m.at + length);
    std::memcpy(m.bytes.data() + m.at, data, length);
    m.at += length;
    return count;
  }
  static int Close(SDL_RWops*) { return 0; }
};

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
  MemoryStream png;
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) {
    SDL_FreeSurface(surface);
    error = SDL_GetError();
    return false;
  }
  stream->size = &MemoryStream::Size;
  stream->seek = &MemoryStream::Seek;
  stream->read = &MemoryStream::Read;
  stream->write = &MemoryStream::Write;
  stream->close = &MemoryStream::Close;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &png;
  const bool encoded = IMG_SavePNG_RW(surface, stream, 0) == 0;
  SDL_FreeRW(stream);
  SDL_FreeSurface(surface);
  if (!encoded) {
    error = IMG_GetError();
    return false;
  }
  return WriteWholeFile(path, png.bytes, error);
}

}  // namespace engine
