#pragma once
// Screen-space drawing for user-interface widgets: quads in window pixels (origin top-left, y
// down), drawn over the world in the order submitted, for the current frame only.
//
// Widgets submit from OnLateFrame (or later); the render system draws the list after the world
// and clears it. Headless, the list is still kept (tests read it) and cleared each frame.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Sprite;

struct OverlayQuad {
  const Sprite* sprite = nullptr;  // nullptr: a flat rectangle of `color`
  float x = 0, y = 0, width = 0, height = 0;
  Color color{};
};

class Overlay {
 public:
  static Overlay& Current();
  void Submit(const OverlayQuad& quad) { quads_.push_back(quad); }
  const std::vector<OverlayQuad>& Quads() const { return quads_; }
  void Clear() { quads_.clear(); }  // keeps capacity: no allocation per frame

  // Size of the screen in pixels (the window, or the headless frame size).
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }

 private:
  std::vector<OverlayQuad> quads_;
  int screenWidth_ = 540, screenHeight_ = 960;
};

}  // namespace engine
