#pragma once
// Screen-space drawing for user-interface widgets: quads in window pixels (origin top-left, y
// down), drawn over the world in the order submitted, for the current frame only.
//
// Widgets submit from OnLateFrame (or later); the render system draws the list after the world
// and clears it. Headless, the list is still kept (tests read it) and cleared each frame.
//
// Text: SubmitText lays a UTF-8 text (with colour markup, engine/render/Markup.h) out in the
// game's font and submits one quad per glyph (outline copies first), so text and quads keep
// their submission order. Its y is the top of the first line; x is where lines start, are
// centred or end, by the alignment. With a wrap width, lines also break at spaces to fit it.
// SubmitTextInBox places the block of lines inside a rectangle instead.
//
// Clipping: ClipQuadsFrom cuts the quads submitted since a mark to a rectangle (their texture
// regions shrink with them) and drops those left outside, so a scrolling list stays inside its
// view.
//
// Safe area: the insets of the screen that notches and rounded corners cover, in pixels; the
// platform sets them where it knows them (none by default and headless). Widgets keep out of
// them.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

namespace engine {

struct Sprite;
class Texture;

struct OverlayQuad {
  const Sprite* sprite = nullptr;  // nullptr: a flat rectangle of `color`
  float x = 0, y = 0, width = 0, height = 0;
  Color color{};
  // A region of a texture (pixels) instead of a sprite: glyphs of text.
  const Texture* texture = nullptr;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct OverlayTextStyle {
  TextAlign align = TextAlign::Left;
  float outlineWidth = 0;  // pixels of the font's raster size; 0: none
  Color outlineColor{0, 0, 0, 1};
  float wrapWidth = 0;  // screen pixels a line may take before it wraps at a space; 0: no wrap
};

// Screen pixels covered at each edge.
struct SafeInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SafeInsets&) const = default;
};

class Overlay {
 public:
  static Overlay& Current();
  void Submit(const OverlayQuad& quad) { quads_.push_back(quad); }
  const std::vector<OverlayQuad>& Quads() const { return quads_; }
  void Clear() { quads_.clear(); }  // keeps capacity: no allocation per frame
  size_t QuadCount() const { return quads_.size(); }
  // Cuts quads [firstQuad, QuadCount()) to the rectangle (screen pixels), dropping those wholly
  // outside it and keeping the order of the rest.
  void ClipQuadsFrom(size_t firstQuad, float left, float top, float right, float bottom);
  // No quads, the default screen size and no safe-area insets, as a fresh process has it.
  void Reset() {
    Clear();
    SetScreenSize(kDefaultWidth, kDefaultHeight);
    safeArea_ = {};
  }
  static constexpr int kDefaultWidth = 540, kDefaultHeight = 960;

  // Text `pixelHeight` pixels a line; returns its size in pixels (widest line, all lines).
  Vec2 SubmitText(std::string_view utf8, float x, float y, float pixelHeight, Color color,
                  TextAlign align = TextAlign::Left);
  Vec2 SubmitText(std::string_view utf8, float x, float y, float pixelHeight, Color color,
                  const OverlayTextStyle& style);
  // Text laid out inside the box (x, y top-left, width, height, pixels): the style's alignment
  // places each line across the box (left edge, centre, right edge); `verticalAlign` places the
  // block of lines down it (0 top, 0.5 middle, 1 bottom). Lines wrap at style.wrapWidth when
  // set. Returns the block's size.
  Vec2 SubmitTextInBox(std::string_view utf8, float x, float y, float width, float height,
                       float pixelHeight, Color color, const OverlayTextStyle& style,
                       float verticalAlign);
  // The size SubmitText would return, without drawing.
  Vec2 MeasureText(std::string_view utf8, float pixelHeight);

  // Size of the screen in pixels (the window, or the headless frame size).
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }
  const SafeInsets& SafeArea() const { return safeArea_; }
  void SetSafeArea(const SafeInsets& insets) { safeArea_ = insets; }

 private:
  // Lays the text out in layout_; returns screen pixels per raster pixel, 0 when nothing shows.
  float Layout(std::string_view utf8, float pixelHeight, TextAlign align, float wrapWidth);
  // Submits layout_'s glyphs with their origin at (x, y).
  void SubmitLaidText(float x, float y, float k, Color color, const OverlayTextStyle& style);

  std::vector<OverlayQuad> quads_;
  TextLayout layout_;  // scratch of SubmitText, kept for its capacity
  int screenWidth_ = kDefaultWidth, screenHeight_ = kDefaultHeight;
  SafeInsets safeArea_;
};

}  // namespace engine
