#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>

namespace engine {

void DrawList::Clear() {
  items_.clear();
  vertices_.clear();
}

std::span<DrawVertex> DrawList::AddQuads(const SortKey& key, const Texture& texture,
                                         int quadCount) {
  const size_t first = vertices_.size();
  items_.push_back(
      {key, &texture, static_cast<uint32_t>(first), static_cast<uint32_t>(quadCount * 4)});
  vertices_.resize(first + static_cast<size_t>(quadCount) * 4);
  return {vertices_.data() + first, static_cast<size_t>(quadCount) * 4};
}

namespace {

// The draw order of SortKey as one unsigned number: layer, order, then y (higher first).
uint64_t PackedKey(const SortKey& k) {
  const auto layer = static_cast<uint64_t>(std::clamp(k.layer, 0, 0xffff));
  const auto order = static_cast<uint64_t>(std::clamp(k.order + 0x8000, 0, 0xffff));
  // Float bits made to sort as unsigned numbers, then flipped so that higher y comes first.
  uint32_t y = std::bit_cast<uint32_t>(k.y);
  y = (y & 0x80000000u) ? ~y : (y | 0x80000000u);
  return layer << 48 | order << 32 | static_cast<uint64_t>(~y);
}

}  // namespace

void DrawList::Sort() {
  // Sorting small packed keys beats sorting the items with a field-by-field comparison; ties
  // fall back to the serial, then to the order items were added, so the order is total and the
  // (unstable, scratch-free) sort gives the same result every frame.
  order_.clear();
  for (uint32_t i = 0; i < items_.size(); ++i)
    order_.push_back(
        {PackedKey(items_[i].key), static_cast<uint64_t>(items_[i].key.serial) << 32 | i});
  std::sort(order_.begin(), order_.end(), [](const Order& a, const Order& b) {
    return a.key != b.key ? a.key < b.key : a.tie < b.tie;
  });
  sorted_.clear();
  for (const Order& o : order_) sorted_.push_back(items_[o.tie & 0xffffffffu]);
  items_.swap(sorted_);
}

}  // namespace engine
