#pragma once
// ShelfPacker: places rectangles in rows ("shelves") across an atlas page of fixed width, top to
// bottom, so the page only needs to be as tall as its lowest shelf.
//
// Every rectangle keeps `padding` free pixels to its neighbours and to the page edges: with
// transparent padding, filtering or rounding at a sprite's edge never picks up its neighbour.
// Rectangles placed tallest first waste the least room.
#include <optional>
#include <vector>

namespace engine {

struct PackedPosition {
  int x = 0, y = 0;  // top-left, y down
};

class ShelfPacker {
 public:
  ShelfPacker(int width, int maxHeight, int padding);

  // Where a width x height rectangle goes, or nothing when the page has no room for it.
  std::optional<PackedPosition> Place(int width, int height);
  // Rows in use, bottom padding included.
  int UsedHeight() const;

 private:
  struct Shelf {
    int y, height, usedWidth;
  };
  int width_, maxHeight_, padding_;
  std::vector<Shelf> shelves_;
};

}  // namespace engine
