/*
 * Hands out and takes back the liveness slots behind every Ref. Acquire reuses the last freed slot
 * before growing the table; Release bumps the slot's generation, so Refs that captured the old one
 * read as none.
 */
#include "engine/scene/Ref.h"

namespace engine {
namespace {

std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
size_t g_live = 0;

}  // namespace

std::vector<uint32_t>& LivenessTable::generations() {
  // Slot 0 is never handed out; its generation 1 never matches a default Ref's 0.
  static std::vector<uint32_t> table{1};
  return table;
}

uint32_t LivenessTable::Acquire() {
  ++g_live;
  auto& free = FreeSlots();
  if (!free.empty()) {
    uint32_t slot = free.back();
    free.pop_back();
    return slot;
  }
  std::vector<uint32_t>& table = generations();
  table.push_back(0);
  // push_back may have moved the storage, and Generation reads through data_.
  data_ = table.data();
  return static_cast<uint32_t>(table.size() - 1);
}

void LivenessTable::Release(uint32_t slot) {
  --g_live;
  ++generations()[slot];
  FreeSlots().push_back(slot);
}

size_t LivenessTable::LiveCount() { return g_live; }

}  // namespace engine
