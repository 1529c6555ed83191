/*
 * Keeps a table of draw callbacks and their owners. A DrawableSlot takes an entry and later gives
 * it back; DrawAll walks the table in slot order, which slot reuse can make differ from
 * registration order, while serials keep counting up.
 */
#include "engine/render/WorldDrawables.h"

namespace engine {

WorldDrawables& WorldDrawables::Global() {
  static WorldDrawables drawables;
  return drawables;
}

uint32_t WorldDrawables::Add(Behaviour& owner, DrawFn draw, uint32_t& serial) {
  serial = nextSerial_++;
  if (!free_.empty()) {
    const uint32_t slot = free_.back();
    free_.pop_back();
    entries_[slot] = {Ref<Behaviour>(owner), draw};
    return slot;
  }
  entries_.push_back({Ref<Behaviour>(owner), draw});
  return static_cast<uint32_t>(entries_.size() - 1);
}

void WorldDrawables::Remove(uint32_t slot) {
  // A null draw marks a free slot, so a repeated Remove can't queue it twice.
  if (slot >= entries_.size() || !entries_[slot].draw) return;
  entries_[slot] = {};
  free_.push_back(slot);
}

void WorldDrawables::DrawAll(DrawContext& context) {
  for (const Entry& entry : entries_)
    if (Behaviour* owner = entry.owner.Get()) entry.draw(*owner, context);
}

void DrawableSlot::Register(Behaviour& owner, DrawFn draw) {
  Unregister();
  slot_ = WorldDrawables::Global().Add(owner, draw, serial_);
}

void DrawableSlot::Unregister() {
  if (slot_ < 0) return;
  WorldDrawables::Global().Remove(static_cast<uint32_t>(slot_));
  slot_ = -1;
}

}  // namespace engine
