#pragma once
// Texture: an RGBA picture kept on the CPU (pixel reads and writes), plus the copies the GPU
// draws from, made lazily for whichever SDL renderer draws it.
//
// Pixel coordinates have their origin at the top-left pixel, y down (like Sprite regions).
// Headless, with no renderer, a texture is only its CPU pixels.
//
// The GPU copy holds the picture over a white silhouette of itself (same alpha): drawing a
// sprite as a flat flash colour then uses the same texture, so flashing sprites batch with the
// others. Texture coordinates for drawing come from U() and V(), which know that layout.
//
// Textures are neither copied nor moved (the render systems find live ones to drop their GPU
// copies). Main thread only.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// One 8-bit RGBA pixel; its memory layout (r, g, b, a bytes) is also what the GPU copy uses.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr bool operator==(const Color32&) const = default;
  static Color32 FromColor(Color c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  // From 0xRRGGBBAA.
  static constexpr Color32 FromHex(uint32_t rgba) {
    return {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
            static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)};
  }
  // From text: exactly six ("rrggbb", opaque) or eight ("rrggbbaa") hex digits of either case.
  static constexpr std::optional<Color32> ParseHex(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
      const int d = HexDigitValue(c);
      if (d < 0) return std::nullopt;
      value = value << 4 | static_cast<uint32_t>(d);
    }
    return FromHex(digits.size() == 6 ? value << 8 | 0xFF : value);
  }
  static constexpr int HexDigitValue(char c) {  // -1 when not a hex digit
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
};

class Texture {
 public:
  Texture(int width, int height);  // fully transparent
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Transparent black outside the picture.
  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  Color32 GetPixel32(int x, int y) const;
  void SetPixel32(int x, int y, Color32 color);
  // Copies a `width` x `height` picture (rows top to bottom) with its top-left at (x, y);
  // whatever falls outside the texture is dropped.
  void Blit(int x, int y, int width, int height, const Color32* pixels);
  // New size; pixels in the overlap stay, new ones are transparent.
  void Resize(int width, int height);
  const Color32* Pixels() const { return pixels_.data(); }
  // Changes with every pixel write; GPU copies older than this are refreshed before drawing.
  uint32_t Version() const { return version_; }

  // Texture coordinates (0..1) of pixel position (px, py) in the GPU copy; `silhouette` picks
  // the white silhouette instead of the picture.
  float U(float px) const { return px / static_cast<float>(width_); }
  float V(float py, bool silhouette) const {
    return (py + (silhouette ? static_cast<float>(height_) : 0.0f)) /
           (2.0f * static_cast<float>(height_));
  }

  // ---- for the render system ----
  // The up-to-date GPU copy for `renderer`, made or refreshed now; nullptr (with a log line) when
  // the renderer refuses it.
  SDL_Texture* GpuTexture(SDL_Renderer* renderer) const;
  // Frees every texture's copy for `renderer`; call before the renderer is destroyed.
  static void ReleaseGpuCopies(SDL_Renderer* renderer);

 private:
  struct GpuCopy {
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    uint32_t version;
    int width, height;
  };
  void Touch() { ++version_; }

  int width_ = 0, height_ = 0;
  std::vector<Color32> pixels_;
  uint32_t version_ = 1;
  mutable std::vector<GpuCopy> gpu_;
  mutable bool gpuFailed_ = false;  // one log line, not one per frame
  size_t liveIndex_ = 0;            // place in the list of live textures
};

}  // namespace engine
