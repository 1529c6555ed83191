/*
 * Puts each rectangle on the lowest shelf that takes it or opens a new shelf below the last;
 * shelves never move or change height afterwards.
 */
#include "engine/render/ShelfPacker.h"

namespace engine {

ShelfPacker::ShelfPacker(int width, int maxHeight, int padding)
    : width_(width), maxHeight_(maxHeight), padding_(padding) {}

std::optional<PackedPosition> ShelfPacker::Place(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  // The lowest shelf that takes it wastes the least height.
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves_)
    if (height <= shelf.height && shelf.usedWidth + width + padding_ <= width_ &&
        (!best || shelf.height < best->height))
      best = &shelf;
  if (!best) {
    // With padding 2 the first shelf starts at y 2; if it is 10 high, UsedHeight is 14 and the
    // next starts there.
    const int y = shelves_.empty() ? padding_ : UsedHeight();
    if (padding_ + width + padding_ > width_ || y + height + padding_ > maxHeight_)
      return std::nullopt;
    shelves_.push_back({y, height, padding_});
    best = &shelves_.back();
  }
  PackedPosition at{best->usedWidth, best->y};
  // usedWidth is the next free x, with the padding already counted.
  best->usedWidth += width + padding_;
  return at;
}

int ShelfPacker::UsedHeight() const {
  if (shelves_.empty()) return 0;
  return shelves_.back().y + shelves_.back().height + padding_;
}

}  // namespace engine
