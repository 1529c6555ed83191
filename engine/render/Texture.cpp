/*
 * Keeps each picture as CPU pixels and mirrors it on demand into one SDL texture per renderer.
 * Changes to the pixels only raise the version; GpuTexture compares that with the version stored
 * in the copy and uploads the whole picture when they differ. Constructors and the destructor
 * maintain a shared list of live textures, which ReleaseGpuCopies walks to drop one renderer's
 * copies.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::vector<Texture*>& LiveTextures() {
  // Created on first use, inside the first Texture constructor, so it also outlives textures that
  // are static objects.
  static std::vector<Texture*> live;
  return live;
}

// Adding 0.5 rounds to nearest instead of down: 0.5 becomes 128, and 1 stays 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The picture on top, its white silhouette below: the layout U() and V() describe.
void FillStacked(const Texture& t, std::vector<Color32>& out) {
  const size_t count = static_cast<size_t>(t.Width()) * t.Height();
  out.resize(count * 2);
  std::memcpy(out.data(), t.Pixels(), count * sizeof(Color32));
  // Silhouette pixels sit exactly `count` entries later: in a 3x2 picture, pixel 4 has its
  // silhouette at 10.
  for (size_t i = 0; i < count; ++i) out[count + i] = {255, 255, 255, t.Pixels()[i].a};
}

}  // namespace

Color32 Color32::FromColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Texture::Texture(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_) {
  liveIndex_ = LiveTextures().size();
  LiveTextures().push_back(this);
}

Texture::~Texture() {
  for (GpuCopy& copy : gpu_) SDL_DestroyTexture(copy.texture);
  auto& live = LiveTextures();
  // Removal in constant time: the last texture moves into the freed place and must learn its new
  // index before the pop. If this texture is the last, it is assigned to itself, which is
  // harmless.
  live[liveIndex_] = live.back();
  live[liveIndex_]->liveIndex_ = liveIndex_;
  live.pop_back();
}

Color32 Texture::GetPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::SetPixel32(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = color;
  Touch();
}

void Texture::Blit(int x, int y, int width, int height, const Color32* pixels) {
  // Clips columns once for all rows. With x = -2 and width 5 in a wide texture, columns 0 to 2 are
  // written and each source row is read from its third pixel.
  const int x0 = std::max(x, 0), x1 = std::min(x + width, width_);
  if (x0 >= x1) return;
  for (int row = std::max(y, 0); row < std::min(y + height, height_); ++row) {
    const Color32* from = pixels + static_cast<size_t>(row - y) * width + (x0 - x);
    std::copy(from, from + (x1 - x0), &pixels_[static_cast<size_t>(row) * width_ + x0]);
  }
  Touch();
}

void Texture::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  // A new width changes where every row starts, so rows are copied one by one into a fresh buffer.
  std::vector<Color32> resized(static_cast<size_t>(width) * height);
  for (int row = 0; row < std::min(height, height_); ++row) {
    const Color32* from = &pixels_[static_cast<size_t>(row) * width_];
    std::copy(from, from + std::min(width, width_), &resized[static_cast<size_t>(row) * width]);
  }
  pixels_ = std::move(resized);
  width_ = width;
  height_ = height;
  Touch();
}

// The result stays owned by this texture. A later resize, release or destruction can free it, so
// ask again for each draw.
SDL_Texture* Texture::GpuTexture(SDL_Renderer* renderer) const {
  if (!renderer || width_ == 0 || height_ == 0) return nullptr;
  auto it = std::find_if(gpu_.begin(), gpu_.end(),
                         [&](const GpuCopy& c) { return c.renderer == renderer; });
  if (it != gpu_.end() && it->version == version_) return it->texture;

  // An SDL texture cannot change size, so a resized picture needs a new one.
  if (it != gpu_.end() && (it->width != width_ || it->height != height_)) {
    SDL_DestroyTexture(it->texture);
    gpu_.erase(it);
    it = gpu_.end();
  }
  if (it == gpu_.end()) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width_, height_ * 2);
    if (!texture) {
      // The flag is never cleared: creation is tried again on each call, but only the first
      // failure is logged.
      if (!gpuFailed_)
        log::Error("cannot make a {}x{} texture for drawing: {}", width_, height_ * 2,
                   SDL_GetError());
      gpuFailed_ = true;
      return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);  // pixel art stays crisp
    // Version 0 marks the copy as not yet filled; the upload below records the real version.
    gpu_.push_back({renderer, texture, 0, width_, height_});
    it = gpu_.end() - 1;
  }
  // Uploads happen when a texture is first drawn or has changed (an atlas grew), not per frame.
  std::vector<Color32> stacked;
  FillStacked(*this, stacked);
  SDL_UpdateTexture(it->texture, nullptr, stacked.data(),
                    width_ * static_cast<int>(sizeof(Color32)));
  it->version = version_;
  return it->texture;
}

// SDL frees a renderer's textures along with it, so copies still listed afterwards would dangle
// and be destroyed a second time by ~Texture.
void Texture::ReleaseGpuCopies(SDL_Renderer* renderer) {
  for (Texture* t : LiveTextures()) {
    auto& copies = t->gpu_;
    for (auto it = copies.begin(); it != copies.end();) {
      if (it->renderer == renderer) {
        SDL_DestroyTexture(it->texture);
        it = copies.erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace engine
