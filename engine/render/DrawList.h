#pragma once
// DrawList: the world geometry of one frame, in draw order. Every world drawable (sprites, lines,
// text, particles) appends textured quads with a sort key; the render system sorts the items once
// and draws runs of the same texture in one call each, two triangles a quad.
//
// Vertices are in world units; their texture coordinates come from Texture::U() and V() (which
// choose the picture or its white silhouette). Colours multiply the texture.
//
// A texture referenced by an item must stay alive until the next frame has been drawn.
// The list keeps its capacity between frames: a steady frame allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct DrawVertex {
  Vec2 position;  // world units
  Color32 color;
  Vec2 uv;
};

// Draw order: sorting layer, then order in layer, then from the top of the world down (higher y
// first, so whatever stands lower on the screen is drawn in front), then by `serial` (when the
// drawable was enabled) so that equal items never swap places between frames.
struct SortKey {
  int layer = 0;
  int order = 0;
  float y = 0;
  uint32_t serial = 0;
};

class DrawList {
 public:
  struct Item {
    SortKey key;
    const Texture* texture;
    uint32_t firstVertex, vertexCount;  // four vertices a quad
  };

  void Clear();
  // `quadCount` quads as one item, drawn in order (a sprite, then its flash on top). Fill the
  // returned vertices, four per quad, going round each quad (top-left, top-right, bottom-right,
  // bottom-left).
  std::span<DrawVertex> AddQuads(const SortKey& key, const Texture& texture, int quadCount);
  // Puts the items in draw order.
  void Sort();

  const std::vector<Item>& Items() const { return items_; }
  const std::vector<DrawVertex>& Vertices() const { return vertices_; }

 private:
  std::vector<Item> items_;
  std::vector<DrawVertex> vertices_;
  // Scratch of Sort(), kept for its capacity.
  struct Order {
    uint64_t key, tie;
  };
  std::vector<Order> order_;
  std::vector<Item> sorted_;
};

// The part of the world a camera sees, for culling.
struct ViewRect {
  Vec2 min, max;
  bool Overlaps(Vec2 lo, Vec2 hi) const {
    return lo.x <= max.x && hi.x >= min.x && lo.y <= max.y && hi.y >= min.y;
  }
};

}  // namespace engine
