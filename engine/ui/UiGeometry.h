#pragma once
// Rectangles and alignments of the interface kit.
//
//   ScreenRect  screen pixels: top-left corner and size, y down (as Overlay and Input)
//   CanvasRect  canvas units (the Canvas's reference pixels): bottom-left corner and size, y up
//   UiAlign     where a block sits in a rectangle, by name as scene data writes it
#include <algorithm>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// A rect in screen pixels: top-left corner and size.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 Centre() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  bool Overlaps(const ScreenRect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  // The part inside both (no area when they do not overlap).
  ScreenRect Intersect(const ScreenRect& o) const {
    const float left = std::max(x, o.x), top = std::max(y, o.y);
    const float right = std::min(x + width, o.x + o.width);
    const float bottom = std::min(y + height, o.y + o.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  }
};

// A rectangle in canvas units, y up: bottom-left corner and size.
struct CanvasRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  Vec2 Centre() const { return {x + width / 2, y + height / 2}; }
};

// Fractions across (0 left, 0.5 centre, 1 right) and down (0 top, 0.5 middle, 1 bottom).
struct UiAlign {
  float across = 0, down = 0;
};

// "UpperLeft" "Upper" "UpperRight" "Left" "Center" "Right" "LowerLeft" "Lower" "LowerRight",
// also written "UpperCenter" "MiddleLeft" "MiddleCenter" "MiddleRight" "LowerCenter" (and
// "Middle" for "Center"); false for anything else.
inline bool ParseUiAlign(std::string_view name, UiAlign& out) {
  struct Named {
    std::string_view name;
    UiAlign align;
  };
  static constexpr Named kNames[] = {
      {"UpperLeft", {0, 0}},    {"Upper", {0.5f, 0}},       {"UpperCenter", {0.5f, 0}},
      {"UpperRight", {1, 0}},   {"Left", {0, 0.5f}},        {"MiddleLeft", {0, 0.5f}},
      {"Center", {0.5f, 0.5f}}, {"Middle", {0.5f, 0.5f}},   {"MiddleCenter", {0.5f, 0.5f}},
      {"Right", {1, 0.5f}},     {"MiddleRight", {1, 0.5f}}, {"LowerLeft", {0, 1}},
      {"Lower", {0.5f, 1}},     {"LowerCenter", {0.5f, 1}}, {"LowerRight", {1, 1}},
  };
  for (const Named& n : kNames)
    if (n.name == name) {
      out = n.align;
      return true;
    }
  return false;
}

}  // namespace engine
