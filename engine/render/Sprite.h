#pragma once
// Sprite: a region of a texture with a pivot and a pixels-per-unit scale.
//
// Sprites and their textures are assets: loaded once (SpriteLibrary) and kept for the whole
// process, never destroyed during play, so a `const Sprite*` may be held anywhere.
//
// A sprite's own pixel space is its region alone, whatever atlas it lives in: PixelWidth() x
// PixelHeight() pixels, (0, 0) at the bottom-left and j growing upward, the way texture
// coordinates run (u = 0..1 left to right, v = 0..1 bottom to top over the region). Pixel reads
// come from the texture's CPU copy, which every sprite keeps.
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture;

struct Sprite {
  std::string name;
  const Texture* texture = nullptr;
  int x = 0, y = 0, width = 0, height = 0;  // region in the texture, in pixels, y down
  Vec2 pivot{0.5f, 0.5f};                   // fraction of the region, from its bottom-left
  float pixelsPerUnit = 16;

  Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }

  int PixelWidth() const { return width; }
  int PixelHeight() const { return height; }
  // Pixel (i, j) of the sprite's own pixel space (see above); transparent outside the region or
  // without a texture.
  Color GetPixel(int i, int j) const;
  // The texture pixel position (y down, as U() and V() take it) of a point (u, v) of the
  // region's texture coordinates, kept a hair inside the region so that a point on its edge
  // samples the edge pixel and never the atlas neighbour.
  Vec2 TexturePoint(Vec2 uv) const;
};

}  // namespace engine
