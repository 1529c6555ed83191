#pragma once
// CanvasPass: one frame's layout and drawing of a canvas's tree (the rules are in Canvas.h),
// into its WidgetTree and the Overlay. Used by Canvas::OnLateFrame; every raw pointer it takes
// lives for the pass only.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Button;
class Image;
class Overlay;
class ScrollView;
class SceneObject;
class Text;

class CanvasPass {
 public:
  CanvasPass(const Canvas& canvas, WidgetTree& tree);
  void Run();

 private:
  // Layout space (a parent's rectangles, before the scales of the objects above) to canvas
  // units: p * scale + offset.
  struct Mapping {
    Vec2 scale{1, 1}, offset{};
    Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    CanvasRect Apply(const CanvasRect& r) const {
      const Vec2 corner = Apply(Vec2{r.x, r.y});
      return {corner.x, corner.y, r.width * scale.x, r.height * scale.y};
    }
  };
  // What an object takes from its parent.
  struct Inherited {
    CanvasRect rect;  // the parent's rectangle, in the parent's layout space
    Mapping toCanvas;
    ScreenRect clip;
    bool clipped = false;  // clip is narrower than the screen
    int32_t parentEntry = -1;
    // The innermost scroll view above, and the parts of it not reached yet.
    ScrollView* scroll = nullptr;
    const SceneObject* viewport = nullptr;
    const SceneObject* content = nullptr;
  };

  void Visit(SceneObject& object, const Inherited& from);
  ScreenRect ToScreen(const CanvasRect& rect) const;
  void DrawImage(const Image& image, const Button* button, const ScreenRect& at, Vec2 scale);
  void DrawText(const Text& text, const ScreenRect& at, float scale);
  void DrawSelection(const ScreenRect& at);

  const Canvas& canvas_;
  WidgetTree& tree_;
  Overlay& overlay_;
  CanvasSpace space_;
  ScreenRect screen_;
  const Button* selected_ = nullptr;
};

}  // namespace engine
