#include "engine/ui/CanvasPass.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Time.h"
#include "engine/render/Font.h"
#include "engine/render/Overlay.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQuery.h"

namespace engine {
namespace {

// The frame around the selected button: a white line hugging it and cyan corner marks outside
// that, canvas units wide, never under two pixels. Neither colour is the warm gold and orange of
// the game's own button and card borders, so the selection never reads as part of a button.
constexpr float kSelectionWidth = 6;
constexpr float kSelectionMinPixels = 2;
constexpr float kSelectionMarkLength = 56;  // canvas units along each edge from a corner
constexpr Color kSelectionColor{1, 1, 1, 1};
constexpr Color kSelectionMarkColor{0.3f, 0.9f, 1, 1};

// Every canvas draw gets the next number, so the canvas drawn last is known to be on top.
uint64_t g_drawSequence = 0;

// The widget kinds an object may carry, found in one look at its behaviours. Kinds are compared
// by their table entry: cheaper than a cast per kind per object per frame.
struct Parts {
  RectTransform* rect = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
  ScrollView* scroll = nullptr;
  Joystick* joystick = nullptr;
  const HorizontalLayoutGroup* row = nullptr;
  const VerticalLayoutGroup* column = nullptr;
  const GridLayoutGroup* grid = nullptr;
};

// Fills a slot with the first behaviour of exactly that kind. A second one of the same kind is
// refused and the first stays. The const is stripped because the layout group slots point to const
// while kinds are looked up by the plain type.
template <class T>
bool Take(Behaviour& b, const KindInfo* kind, T*& slot) {
  if (kind != &KindOf<std::remove_const_t<T>>() || slot) return false;
  slot = static_cast<T*>(&b);
  return true;
}

Parts PartsOf(SceneObject& object) {
  Parts parts;
  for (size_t i = 0; i < object.BehaviourCount(); ++i) {
    Behaviour& b = object.BehaviourAt(i);
    const KindInfo* kind = &b.Kind();
    if (Take(b, kind, parts.rect)) continue;  // a rectangle counts enabled or not
    if (!b.IsActiveAndEnabled()) continue;
    // The chain is run for its side effect: it stops at the first slot that accepts the behaviour,
    // and the result is dropped.
    Take(b, kind, parts.image) || Take(b, kind, parts.text) || Take(b, kind, parts.button) ||
        Take(b, kind, parts.scroll) || Take(b, kind, parts.joystick) || Take(b, kind, parts.row) ||
        Take(b, kind, parts.column) || Take(b, kind, parts.grid);
  }
  return parts;
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Exactly 0.25 and 0.75 still count as centred.
TextAlign AcrossToTextAlign(float across) {
  return across < 0.25f ? TextAlign::Left : across > 0.75f ? TextAlign::Right : TextAlign::Center;
}

}  // namespace

// Scale, screen size and selection are read once, so the whole pass agrees on them. screen_ is
// built from space_, so space_ has to be declared ahead of it in the class.
CanvasPass::CanvasPass(const Canvas& canvas, WidgetTree& tree)
    : canvas_(canvas),
      tree_(tree),
      overlay_(Overlay::Current()),
      space_(canvas.Space()),
      screen_{0, 0, space_.ScreenWidth(), space_.ScreenHeight()},
      selected_(UiSelection::Selected()) {}

void CanvasPass::Run() {
  const float k = space_.Scale();
  const SafeInsets& safe = overlay_.SafeArea();
  const float left = std::max(0.0f, safe.left), right = std::max(0.0f, safe.right);
  const float top = std::max(0.0f, safe.top), bottom = std::max(0.0f, safe.bottom);
  Inherited root;
  // Safe insets come in pixels and are divided by the scale. With a 540 x 960 screen at scale 0.5,
  // a top inset of 30 and a bottom one of 20, the root starts at y = 40 and is (960 - 50) / 0.5 =
  // 1820 high. Only placement honours the insets; the clip is the full screen, so widgets may
  // still draw into the margins.
  root.rect = {left / k, bottom / k, std::max(0.0f, screen_.width - left - right) / k,
               std::max(0.0f, screen_.height - top - bottom) / k};
  root.clip = screen_;
  tree_.entries_.clear();
  Visit(canvas_.Object(), root);
  tree_.frame_ = Time::FrameCount();
  // Incremented before use, so the first tree drawn gets 1, and a larger number means drawn later.
  tree_.sequence_ = ++g_drawSequence;
}

ScreenRect CanvasPass::ToScreen(const CanvasRect& r) const {
  const float k = space_.Scale();
  // Flips y: the rectangle's top edge, y + height, becomes the screen rect's y. With scale 0.5 and
  // a screen height of 960, y = 40 and height = 100 give a top of 960 - 70 = 890 and a height of
  // 50.
  return {r.x * k, screen_.height - (r.y + r.height) * k, r.width * k, r.height * k};
}

void CanvasPass::Visit(SceneObject& object, const Inherited& from) {
  const Parts parts = PartsOf(object);
  const bool isRoot = &object == &canvas_.Object();
  // Content need not be a direct child of the scroll view, since from.scroll is passed down
  // through the levels between. The rectangle is placed again below because StepContent may have
  // moved it.
  if (from.scroll && &object == from.content && parts.rect) {
    // The view moves its content (a fling, a spring back) before the content is placed.
    const CanvasRect placed = from.toCanvas.Apply(parts.rect->Place(from.rect));
    from.scroll->StepContent(placed, from.toCanvas.scale, Time::UnscaledDeltaTime());
  }
  // The canvas's own object takes the root rectangle even if it has a RectTransform, and an object
  // without one fills its parent's rectangle.
  const CanvasRect local = isRoot || !parts.rect ? from.rect : parts.rect->Place(from.rect);

  // An object's scale shrinks or grows it and everything under it about its pivot.
  Mapping map = from.toCanvas;
  if (!isRoot) {
    const Vec3 s = object.LocalScale();
    // The sign is dropped, so a negative scale sizes a widget but does not mirror it.
    const Vec2 scale{std::fabs(s.x), std::fabs(s.y)};
    if (scale.x != 1 || scale.y != 1) {
      const Vec2 pivot = parts.rect ? parts.rect->pivot : Vec2{0.5f, 0.5f};
      const Vec2 at{local.x + local.width * pivot.x, local.y + local.height * pivot.y};
      // Shifts the offset so that offset + at * scale is the same before and after, which keeps
      // the pivot still. With the pivot at x = 100, offset 0 and scale 1, halving gives offset 50:
      // 100 still maps to 100, while 200 moves in to 150.
      map.offset = {map.offset.x + at.x * (1 - scale.x) * map.scale.x,
                    map.offset.y + at.y * (1 - scale.y) * map.scale.y};
      map.scale = {map.scale.x * scale.x, map.scale.y * scale.y};
    }
  }
  const CanvasRect rect = map.Apply(local);
  const ScreenRect screen = ToScreen(rect);
  // Children refer to their parent by index, which stays valid while the list grows. Parents are
  // pushed first, so a parent's index is lower than its children's.
  const auto index = static_cast<int32_t>(tree_.entries_.size());
  tree_.entries_.push_back({Ref<SceneObject>(object), rect, screen, from.clip, from.parentEntry,
                            parts.image || parts.button || parts.scroll});

  Inherited down = from;
  // Children get the unscaled rectangle together with the mapping. Passing the mapped one would
  // apply the scale twice.
  down.rect = local;
  down.toCanvas = map;
  down.parentEntry = index;
  // Clips only narrow on the way down. The object itself is recorded and drawn with from.clip, so
  // a view's own image is not cut to the view's rectangle.
  auto clipChildren = [&] {
    down.clip = down.clip.Intersect(screen);
    down.clipped = true;
  };
  // A nested scroll view replaces the outer one for its subtree. With no viewport, or one on this
  // same object, this rectangle is the view; otherwise noting the view and clipping wait until the
  // walk reaches the viewport object.
  if (parts.scroll) {
    down.scroll = parts.scroll;
    const RectTransform* viewport = parts.scroll->viewport.Get();
    down.viewport = viewport && &viewport->Object() != &object ? &viewport->Object() : nullptr;
    const RectTransform* content = parts.scroll->content.Get();
    down.content = content ? &content->Object() : nullptr;
    if (!down.viewport) {
      parts.scroll->NoteView(rect);
      clipChildren();
    }
  } else if (from.scroll && &object == from.viewport) {
    from.scroll->NoteView(rect);
    clipChildren();
    down.viewport = nullptr;
  }
  // Called before the overlap test, so a button scrolled out of its clip keeps its time on screen.
  // Going a frame without a visit restarts that time.
  if (parts.button) parts.button->NoteDrawn();

  // Widgets wholly outside what they may show cost no quads; the rest are cut to it.
  const bool shows = screen.Overlaps(from.clip);
  // Marks where this object's quads begin, so the clip below touches only them and not those of
  // objects drawn earlier. The joystick draws without the overlap test and relies on this cut.
  const size_t firstQuad = overlay_.QuadCount();
  if (shows && parts.image) DrawImage(*parts.image, parts.button, screen, map.scale);
  if (shows && parts.text) DrawText(*parts.text, screen, map.scale.y);
  if (parts.joystick) parts.joystick->Draw();
  if (from.clipped && overlay_.QuadCount() > firstQuad)
    overlay_.ClipQuadsFrom(firstQuad, from.clip.x, from.clip.y, from.clip.x + from.clip.width,
                           from.clip.y + from.clip.height);

  // Arranging has to come before the loop, so that children are placed from the new arrangement in
  // this same frame.
  if (parts.row) parts.row->Arrange(object, local);
  if (parts.column) parts.column->Arrange(object, local);
  if (parts.grid) parts.grid->Arrange(object, local);
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    SceneObject& child = object.Child(i);
    if (child.ActiveInHierarchy()) Visit(child, down);
  }

  // The selection frame goes over the button and everything on it.
  if (parts.button && parts.button == selected_ && shows) {
    const size_t frameQuad = overlay_.QuadCount();
    DrawSelection(screen);
    if (from.clipped)
      overlay_.ClipQuadsFrom(frameQuad, from.clip.x, from.clip.y, from.clip.x + from.clip.width,
                             from.clip.y + from.clip.height);
  }
}

void CanvasPass::DrawImage(const Image& image, const Button* button, const ScreenRect& at,
                           Vec2 scale) {
  Color tint{1, 1, 1, 1};
  if (button)
    tint = !button->interactable      ? button->disabledColor
           : UiInput::IsHeld(*button) ? button->pressedColor
                                      : button->normalColor;
  if (button && button->interactable)
    if (const float flash = button->GuardFlash(); flash > 0)
      tint = Mix(tint, button->disabledColor, flash);
  const Color color = Times(image.color, tint);
  if (!(color.a > 0)) return;
  const Sprite* sprite = image.sprite;
  const bool textured = sprite && sprite->texture && sprite->width > 0 && sprite->height > 0;
  const float sx = textured ? static_cast<float>(sprite->x) : 0;
  const float sy = textured ? static_cast<float>(sprite->y) : 0;
  const float sw = textured ? static_cast<float>(sprite->width) : 0;
  const float sh = textured ? static_cast<float>(sprite->height) : 0;

  if (image.type == "Filled") {
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (!(fill > 0)) return;
    OverlayQuad q{sprite, at.x, at.y, at.width * fill, at.height, color};
    if (textured)
      q.texture = sprite->texture, q.u0 = sx, q.v0 = sy, q.u1 = sx + sw * fill, q.v1 = sy + sh;
    overlay_.Submit(q);
    return;
  }
  if (image.type != "Sliced" || !textured || !(image.border.x > 0 || image.border.y > 0)) {
    overlay_.Submit({sprite, at.x, at.y, at.width, at.height, color});
    return;
  }
  // Nine-slice: corners keep their size (the border's sprite pixels at the canvas's scale),
  // edges stretch one way, the middle both. Corners too big for the rectangle shrink to meet.
  const float bx = std::min(image.border.x, sw / 2), by = std::min(image.border.y, sh / 2);
  const float perPixel = Image::kReferencePixelsPerUnit / std::max(sprite->pixelsPerUnit, 1e-3f) *
                         image.pixelsPerUnitMultiplier * space_.Scale();
  const float cornerW = std::min(bx * perPixel * scale.x, at.width / 2);
  const float cornerH = std::min(by * perPixel * scale.y, at.height / 2);
  const float xs[4] = {at.x, at.x + cornerW, at.x + at.width - cornerW, at.x + at.width};
  const float ys[4] = {at.y, at.y + cornerH, at.y + at.height - cornerH, at.y + at.height};
  const float us[4] = {sx, sx + bx, sx + sw - bx, sx + sw};
  const float vs[4] = {sy, sy + by, sy + sh - by, sy + sh};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const float w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
      if (!(w > 0 && h > 0)) continue;
      overlay_.Submit({sprite, xs[col], ys[row], w, h, color, sprite->texture, us[col], vs[row],
                       us[col + 1], vs[row + 1]});
    }
}

// Only the vertical scale reaches the text height, so scaling an object in x alone changes the
// text's box but not its letters.
void CanvasPass::DrawText(const Text& text, const ScreenRect& at, float scale) {
  if (text.text.empty() || !(text.FontSize > 0)) return;
  const float pixelHeight = text.FontSize * space_.Scale() * scale;
  if (!(pixelHeight > 0)) return;
  UiAlign align{0.5f, 0.5f};
  ParseUiAlign(text.alignment, align);  // an unknown name was logged as the text was created
  OverlayTextStyle style;
  style.align = AcrossToTextAlign(align.across);
  if (text.outlineWidth > 0) {
    // Canvas units to pixels of the raster size the text is drawn from.
    const float rasterLine = Font::Default().LineHeight(Font::SizeIndexFor(pixelHeight));
    // With FontSize 40 and a raster line height of 80, an outline of 2 canvas units becomes 4
    // raster pixels. FontSize was checked to be above zero, so the division holds.
    style.outlineWidth = text.outlineWidth * rasterLine / text.FontSize;
    style.outlineColor = text.outlineColor;
  }
  style.wrapWidth = text.wrap ? at.width : 0;
  overlay_.SubmitTextInBox(text.text, at.x, at.y, at.width, at.height, pixelHeight, text.color,
                           style, align.down);
}

void CanvasPass::DrawSelection(const ScreenRect& at) {
  const float t = std::max(kSelectionMinPixels, kSelectionWidth * space_.Scale());
  overlay_.Submit({nullptr, at.x - t, at.y - t, at.width + 2 * t, t, kSelectionColor});
  overlay_.Submit({nullptr, at.x - t, at.y + at.height, at.width + 2 * t, t, kSelectionColor});
  overlay_.Submit({nullptr, at.x - t, at.y, t, at.height, kSelectionColor});
  overlay_.Submit({nullptr, at.x + at.width, at.y, t, at.height, kSelectionColor});
  // An L at each corner, one line further out; shorter on a small button, so the marks of two
  // corners never meet.
  const float reach =
      std::min(kSelectionMarkLength * space_.Scale(), std::min(at.width, at.height) / 3) + 2 * t;
  const float left = at.x - 2 * t, right = at.x + at.width + 2 * t;
  const float top = at.y - 2 * t, bottom = at.y + at.height + 2 * t;
  for (const bool onLeft : {true, false})
    for (const bool onTop : {true, false}) {
      const float x = onLeft ? left : right - reach, y = onTop ? top : bottom - t;
      const float edgeX = onLeft ? left : right - t, edgeY = onTop ? top + t : bottom - reach;
      overlay_.Submit({nullptr, x, y, reach, t, kSelectionMarkColor});
      overlay_.Submit({nullptr, edgeX, edgeY, t, reach - t, kSelectionMarkColor});
    }
}

}  // namespace engine
