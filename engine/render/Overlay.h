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
// centred or end, by the alignment.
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
};

class Overlay {
 public:
  static Overlay& Current();
  void Submit(const OverlayQuad& quad) { quads_.push_back(quad); }
  const std::vector<OverlayQuad>& Quads() const { return quads_; }
  void Clear() { quads_.clear(); }  // keeps capacity: no allocation per frame
  // No quads and the default screen size, as a fresh process has it.
  void Reset() {
    Clear();
    SetScreenSize(kDefaultWidth, kDefaultHeight);
  }
  static constexpr int kDefaultWidth = 540, kDefaultHeight = 960;

  // Text `pixelHeight` pixels a line; returns its size in pixels (widest line, all lines).
  Vec2 SubmitText(std::string_view utf8, float x, float y, float pixelHeight, Color color,
                  TextAlign align = TextAlign::Left);
  Vec2 SubmitText(std::string_view utf8, float x, float y, float pixelHeight, Color color,
                  const OverlayTextStyle& style);
  // The size SubmitText would return, without drawing.
  Vec2 MeasureText(std::string_view utf8, float pixelHeight);

  // Size of the screen in pixels (the window, or the headless frame size).
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }

 private:
  std::vector<OverlayQuad> quads_;
  TextLayout layout_;  // scratch of SubmitText, kept for its capacity
  int screenWidth_ = kDefaultWidth, screenHeight_ = kDefaultHeight;
};

}  // namespace engine
