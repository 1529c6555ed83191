#pragma once
// WorldDrawables: the behaviours that draw into the world each frame. A drawable kind holds a
// DrawableSlot, registers while it is enabled, and fills the frame's DrawList when asked.
//
//   void OnEnabled() override { slot_.Register(*this, &MyKind::Draw); }
//   void OnDisabled() override { slot_.Unregister(); }
//   static void Draw(engine::Behaviour& self, engine::DrawContext& context);
//
// Entries hold a Ref, so a drawable destroyed without its OnDisabled is skipped, never touched.
// Freed slots are reused: the registry stays as large as the peak number of drawables.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Behaviour.h"

namespace engine {

struct DrawContext {
  DrawList& list;
  ViewRect view;  // what the camera sees: cull whatever lies outside
};

using DrawFn = void (*)(Behaviour& self, DrawContext& context);

class WorldDrawables {
 public:
  static WorldDrawables& Global();

  // The slot index; `serial` receives a number that grows with every registration.
  uint32_t Add(Behaviour& owner, DrawFn draw, uint32_t& serial);
  void Remove(uint32_t slot);
  // Asks every registered drawable to fill the list.
  void DrawAll(DrawContext& context);
  size_t Count() const { return entries_.size() - free_.size(); }
  // Forgets every drawable (a new engine starts with none); serials keep growing.
  void Reset() {
    entries_.clear();
    free_.clear();
  }

 private:
  struct Entry {
    Ref<Behaviour> owner;
    DrawFn draw = nullptr;
  };
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  uint32_t nextSerial_ = 1;
};

// A drawable's registration; copies (clones) start unregistered.
class DrawableSlot {
 public:
  DrawableSlot() = default;
  DrawableSlot(const DrawableSlot&) {}
  DrawableSlot& operator=(const DrawableSlot&) = delete;
  ~DrawableSlot() { Unregister(); }

  void Register(Behaviour& owner, DrawFn draw);
  void Unregister();
  bool Registered() const { return slot_ >= 0; }
  uint32_t Serial() const { return serial_; }

 private:
  int64_t slot_ = -1;
  uint32_t serial_ = 0;
};

}  // namespace engine
