#pragma once
// WidgetTree: what a Canvas laid out and drew in its last frame, one entry per visible object of
// its subtree in drawing order (each object before its children). Input, queries and the next
// frame's presses read it: a press goes to what the person saw.
//
// Entries hold their objects by Ref, so a tree kept across frames never dangles; an object
// destroyed or hidden since is skipped by every reader. A cloned canvas starts without one (the
// Canvas holds it FreshOnCopy): the copy has drawn nothing yet.
#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class SceneObject;

struct WidgetEntry {
  Ref<SceneObject> object;
  CanvasRect rect;      // canvas units
  ScreenRect screen;    // pixels
  ScreenRect clip;      // pixels: what the scroll views above it leave visible (else the screen)
  int32_t parent = -1;  // index of the parent object's entry; -1 for the canvas's own object
  bool mayTakePresses = false;  // has an Image, Button or ScrollView (checked again on a press)
};

class WidgetTree {
 public:
  const std::vector<WidgetEntry>& Entries() const { return entries_; }
  // The frame drawn (0: none yet) and its place among every canvas's draws (later is on top).
  uint64_t Frame() const { return frame_; }
  uint64_t Sequence() const { return sequence_; }

 private:
  friend class CanvasPass;
  std::vector<WidgetEntry> entries_;
  uint64_t frame_ = 0, sequence_ = 0;
};

}  // namespace engine
