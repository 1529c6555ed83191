#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

Color Sprite::GetPixel(int i, int j) const {
  if (!texture || i < 0 || j < 0 || i >= width || j >= height) return {0, 0, 0, 0};
  return texture->GetPixel(x + i, y + height - 1 - j);
}

Vec2 Sprite::TexturePoint(Vec2 uv) const {
  // A fraction of a pixel: far below what nearest sampling can show, far above float rounding
  // at atlas sizes.
  constexpr float kInside = 1.0f / 64;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float px = std::clamp(uv.x * w, kInside, std::max(w - kInside, kInside));
  const float py = std::clamp((1 - uv.y) * h, kInside, std::max(h - kInside, kInside));
  return {static_cast<float>(x) + px, static_cast<float>(y) + py};
}

}  // namespace engine
