#pragma once
// Sprite: a region of a texture with a pivot and a pixels-per-unit scale.
//
// Sprites and their textures are assets: loaded once (SpriteLibrary) and kept for the whole
// process, never destroyed during play, so a `const Sprite*` may be held anywhere.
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
};

}  // namespace engine
