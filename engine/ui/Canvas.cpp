/*
 * Maps layouts from reference pixels to screen pixels and keeps the shared list of running
 * canvases. Enabling a canvas adds it to the list; disabling removes it and drops its last layout.
 * Each running canvas asks for the input update, but in the late step only the outermost running
 * one of a tree goes on to lay out and draw. The screen size is read from the current Overlay
 * whenever a space is asked for, so no canvas stores it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Overlay.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasPass.h"
#include "engine/ui/UiInput.h"

namespace engine {
namespace {

bool HasArea(Vec2 reference) { return reference.x > 0 && reference.y > 0; }

// An entry can turn null when its canvas goes away and stays until the next enable or disable
// sweeps it out, so readers must test each one.
std::vector<Ref<Canvas>>& RunningCanvases() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}

}  // namespace

CanvasSpace::CanvasSpace(int screenWidth, int screenHeight, Vec2 reference)
    : width_(static_cast<float>(std::max(screenWidth, 1))),
      height_(static_cast<float>(std::max(screenHeight, 1))) {
  if (!HasArea(reference)) reference = kReferenceResolution;
  // A 1920 x 1080 window with the default reference gives min(1.78, 0.5625) = 0.5625. The sizes
  // are at least 1, so the scale stays above 0 and ToReferenceDelta can divide by it.
  scale_ = std::min(width_ / reference.x, height_ / reference.y);
}

Vec2 CanvasSpace::ToScreen(Vec2 anchor, Vec2 offset) const {
  // On a 1080 x 1920 screen, anchor (0.5, 0) with offset (0, 100) lands at (540, 1820).
  return {anchor.x * width_ + offset.x * scale_, (1 - anchor.y) * height_ - offset.y * scale_};
}

ScreenRect CanvasSpace::ToScreen(const RectLayout& layout) const {
  const Vec2 pivotAt = ToScreen(layout.anchor, layout.offset);
  const float width = layout.size.x * scale_, height = layout.size.y * scale_;
  // The pivot counts from the bottom-left; screen rects start at the top-left.
  return {pivotAt.x - layout.pivot.x * width, pivotAt.y - (1 - layout.pivot.y) * height, width,
          height};
}

void Canvas::Describe(KindBuilder<Canvas>& kind) {
  kind.Field("ReferenceWidth", &Canvas::ReferenceWidth)
      .Range(0, 20000)
      .Field("ReferenceHeight", &Canvas::ReferenceHeight)
      .Range(0, 20000);
}

void Canvas::OnCreated() {
  // The ranges in Describe admit 0, so it is caught here; one side without length replaces both.
  if (!HasArea({ReferenceWidth, ReferenceHeight})) {
    log::Warning("canvas \"{}\": reference {} x {} has no area; using {} x {}", Object().Name(),
                 ReferenceWidth, ReferenceHeight, kReferenceResolution.x, kReferenceResolution.y);
    ReferenceWidth = kReferenceResolution.x;
    ReferenceHeight = kReferenceResolution.y;
  }
}

void Canvas::OnEnabled() {
  auto& running = RunningCanvases();
  std::erase_if(running, [](const Ref<Canvas>& c) { return !c; });
  running.emplace_back(this);
}

void Canvas::OnDisabled() {
  std::erase_if(RunningCanvases(), [this](const Ref<Canvas>& c) { return !c || c == this; });
  widgets_.value = WidgetTree();  // what it drew is gone from the screen
}

void Canvas::OnFrame() { UiInput::Update(); }

void Canvas::OnLateFrame() {
  // Inside another canvas's tree the outer canvas draws this one's widgets with its own.
  if (DrawingCanvasOf(Object()) != this) return;
  CanvasPass(*this, widgets_.value).Run();
}

const std::vector<Ref<Canvas>>& Canvas::Running() { return RunningCanvases(); }

// Empties only the list: a canvas that is still enabled returns to it when OnEnabled next runs.
void Canvas::ForgetAll() { RunningCanvases().clear(); }

// Climbs to the root without stopping at the first match, so the last one found is the outermost.
// A disabled outer canvas is passed over, which leaves an inner one to draw itself.
Canvas* Canvas::DrawingCanvasOf(const SceneObject& object) {
  Canvas* outermost = nullptr;
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (Canvas* c = o->GetBehaviour<Canvas>(); c && c->IsActiveAndEnabled()) outermost = c;
  return outermost;
}

CanvasSpace Canvas::Space() const {
  const Overlay& overlay = Overlay::Current();
  return CanvasSpace(overlay.ScreenWidth(), overlay.ScreenHeight(),
                     {ReferenceWidth, ReferenceHeight});
}

// The nearest canvas can differ from the one DrawingCanvasOf returns, and it counts here even when
// disabled.
CanvasSpace Canvas::SpaceFor(const SceneObject& widget) {
  if (const Canvas* canvas = widget.GetBehaviourInParent<Canvas>()) return canvas->Space();
  const Overlay& overlay = Overlay::Current();
  return CanvasSpace(overlay.ScreenWidth(), overlay.ScreenHeight());
}

}  // namespace engine
