/*
 * Turns each frame's pointer and key input into button clicks, scroll view drags and a moving
 * selection, tested against what was last drawn. Update runs once per frame: Press remembers the
 * button and view under the pointer, Follow turns the press into a drag past the threshold, and
 * Release clicks or ends the drag. These steps share one PointerState, whose references are looked
 * up again before use because handlers may remove widgets. The selection and rectangle queries use
 * the same drawn-widget lookup.
 */
#include "engine/ui/UiInput.h"

#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiHit.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiScreen.h"

namespace engine {
namespace {

// One press can hold both a button and a scroll view, as for a button in a list, until a drag
// drops the button. `selected` belongs to the keys and outlives the press.
struct PointerState {
  uint64_t updatedFrame = 0;
  bool captured = false;   // the press under way belongs to the interface
  Ref<Button> button;      // clicks on release over it; none once a drag began
  Ref<ScrollView> scroll;  // a drag of the press moves it
  bool dragging = false;
  Vec2 pressedAt{}, lastAt{};
  Ref<Button> selected;
};

PointerState& State() {
  static PointerState state;
  return state;
}

// The button a press at its visible centre reaches now, with that point; false when another
// widget would take the press (covered by a dialog, say) or it is not drawn.
bool Reachable(const Button& button, Vec2& point) {
  const UiHit drawn = Drawn(button.Object());
  if (!drawn || !PressPointOf(drawn, point)) return false;
  // Comparing owners, not widgets, lets a label on top of the button count as the button.
  return OwnerOf(HitAt(point)).button == &button;
}

void EndDrag() {
  PointerState& s = State();
  if (!s.dragging) return;
  s.dragging = false;
  if (ScrollView* view = s.scroll.Get(); view && view->IsActiveAndEnabled()) view->EndDrag();
}

void Press(Vec2 at) {
  PointerState& s = State();
  // Ends a drag left open by an earlier press; this needs s.scroll, so it comes before the resets.
  EndDrag();
  s.button.Reset();
  s.scroll.Reset();
  s.pressedAt = s.lastAt = at;
  const UiHit hit = HitAt(at);
  // A widget with neither button nor view still captures the press.
  s.captured = static_cast<bool>(hit);
  if (!hit) return;
  const PressOwner owner = OwnerOf(hit);
  if (owner.button && owner.button->Pressable()) s.button = owner.button;
  if (owner.scroll) {
    s.scroll = owner.scroll;
    owner.scroll->PointerPressed();
  }
}

void Follow(Vec2 at) {
  PointerState& s = State();
  ScrollView* view = s.scroll.Get();
  if (!view || !view->IsActiveAndEnabled()) {
    s.scroll.Reset();
    s.dragging = false;  // the view went away: nothing left to tell
    return;
  }
  // Measured from the press, as DragBy expects, and converted so that the threshold counts canvas
  // units rather than pixels.
  const Vec2 delta = Canvas::SpaceFor(view->Object()).ToReferenceDelta(at - s.pressedAt);
  if (!s.dragging) {
    if (delta.Magnitude() < ScrollView::kDragThreshold) return;
    s.dragging = true;
    s.button.Reset();  // a drag is no click
    view->BeginDrag();
    if (!s.scroll) return;
  }
  const bool moved = at != s.lastAt;
  s.lastAt = at;
  // Looked up again because the OnBeginDrag handlers may have removed or disabled the view.
  if (ScrollView* still = s.scroll.Get(); still && still->IsActiveAndEnabled())
    still->DragBy(delta, moved);
}

void Release(Vec2 at) {
  PointerState& s = State();
  if (s.dragging) {
    EndDrag();
  } else if (Button* button = s.button.Get();
             button && button->Pressable() && !Input::PointerCancelled()) {
    if (OwnerOf(HitAt(at)).button == button) button->Click();
  }
  s.button.Reset();
  s.scroll.Reset();
  s.captured = false;
}

void Navigate(Vec2 direction) {
  PointerState& s = State();
  const Button* from = s.selected.Get();
  Vec2 origin;
  // Without a selected button that a press could reach there is no starting point, so nothing
  // moves.
  if (!from || !Reachable(*from, origin)) return;
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (const Ref<Canvas>& ref : Canvas::Running()) {
    const Canvas* canvas = ref.Get();
    if (!canvas) continue;
    for (const WidgetEntry& e : canvas->Widgets().Entries()) {
      const SceneObject* object = e.object.Get();
      if (!e.mayTakePresses || !object || !object->ActiveInHierarchy()) continue;
      Button* candidate = object->GetBehaviour<Button>();
      Vec2 at;
      if (!candidate || candidate == from || !candidate->interactable ||
          !candidate->IsActiveAndEnabled() || UiScreen::BehindTop(*object) ||
          !Reachable(*candidate, at))
        continue;
      const Vec2 offset = at - origin;
      const float along = Vec2::Dot(offset, direction);
      if (along <= 0.5f) continue;  // not in that direction
      // Nearest in the direction, a step sideways costing twice a step ahead: the button straight
      // below wins over a nearer one off to the side.
      const float across = std::fabs(offset.x * direction.y - offset.y * direction.x);
      // A button 100 pixels straight below scores 100; one 60 below and 30 aside scores 60 + 2 *
      // 30 = 120 and loses.
      const float score = along + 2 * across;
      if (score < bestScore) {
        bestScore = score;
        best = candidate;
      }
    }
  }
  if (best) s.selected = best;
}

void Submit() {
  Button* button = State().selected.Get();
  Vec2 at;
  if (button && button->Pressable() && Reachable(*button, at)) button->Click();
}

void ReadKeys() {
  struct Step {
    Key key, pad;
    Vec2 direction;  // screen pixels, y down
  };
  static constexpr Step kSteps[] = {{Key::Up, Key::GamepadUp, {0, -1}},
                                    {Key::Down, Key::GamepadDown, {0, 1}},
                                    {Key::Left, Key::GamepadLeft, {-1, 0}},
                                    {Key::Right, Key::GamepadRight, {1, 0}}};
  // Key and pad together make one step; two directions in one frame make two, the second from the
  // new selection.
  for (const Step& step : kSteps)
    if (Input::GetKeyDown(step.key) || Input::GetKeyDown(step.pad)) Navigate(step.direction);
  if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::GamepadA)) Submit();
}

}  // namespace

void UiInput::Update() {
  PointerState& s = State();
  if (s.updatedFrame == Time::FrameCount()) return;
  // Marked before the work, so a click or drag handler that asks PointerCaptured does not run the
  // update again.
  s.updatedFrame = Time::FrameCount();
  const Vec2 at = Input::PointerPosition();
  if (Input::GetPointerDown()) Press(at);
  // Follow runs before Release, so a move past the threshold in the release frame counts as a
  // drag, not a click.
  if (s.scroll && (Input::GetPointer() || Input::GetPointerUp())) Follow(at);
  if (Input::GetPointerUp()) Release(at);
  UiScreen::KeepSelectionOnTop();
  ReadKeys();
}

bool UiInput::TakesPressAt(Vec2 screenPoint) { return static_cast<bool>(HitAt(screenPoint)); }

bool UiInput::PointerCaptured() {
  // Updating first makes the answer independent of who asks first in the frame.
  Update();
  return State().captured;
}

bool UiInput::IsHeld(const Button& button) {
  const PointerState& s = State();
  // Dragging resets s.button, so a button stops being held once its list starts to scroll.
  if (s.button.Get() != &button || !Input::GetPointer()) return false;
  return OwnerOf(HitAt(Input::PointerPosition())).button == &button;
}

void UiInput::Reset() {
  // Drops a drag under way without delivering OnEndDrag.
  State() = PointerState{};
  UiScreen::ForgetAll();
}

void UiSelection::Select(Button* button) { State().selected = button; }

Button* UiSelection::Selected() { return State().selected.Get(); }

Button* UiSelection::FirstIn(const SceneObject& screen) {
  // Depth first, the object before its children. The screen's own active state is not tested, only
  // that of the children below it.
  if (Button* button = screen.GetBehaviour<Button>(); button && button->Enabled()) return button;
  for (size_t i = 0; i < screen.ChildCount(); ++i)
    if (const SceneObject& child = screen.Child(i); child.ActiveSelf())
      if (Button* button = FirstIn(child)) return button;
  return nullptr;
}

void UiSelection::SelectFirstIn(const SceneObject& screen) { Select(FirstIn(screen)); }

bool UiRects::ScreenRectOf(const SceneObject& object, ScreenRect& out) {
  const UiHit drawn = Drawn(object);
  if (drawn) out = drawn.Entry().screen;
  return static_cast<bool>(drawn);
}

bool UiRects::CanvasRectOf(const SceneObject& object, CanvasRect& out) {
  const UiHit drawn = Drawn(object);
  if (drawn) out = drawn.Entry().rect;
  return static_cast<bool>(drawn);
}

float UiRects::ScaleOf(const SceneObject& object) {
  if (const Canvas* canvas = Canvas::DrawingCanvasOf(object)) return canvas->Space().Scale();
  return Canvas::SpaceFor(object).Scale();
}

bool UiQuery::ClickPoint(const SceneObject& object, Vec2& screenPoint) {
  const Button* button = object.GetBehaviour<Button>();
  Vec2 at;
  if (!button || !button->Pressable() || !Reachable(*button, at)) return false;
  screenPoint = at;
  return true;
}

bool UiQuery::DragPoint(const SceneObject& object, Vec2& screenPoint) {
  const ScrollView* view = object.GetBehaviour<ScrollView>();
  Vec2 at;
  const UiHit drawn = Drawn(object);
  // The nearest view owns the press, so an inner scroll view at that point makes this false for
  // the outer one.
  if (!view || !view->IsActiveAndEnabled() || !PressPointOf(drawn, at) ||
      OwnerOf(HitAt(at)).scroll != view)
    return false;
  screenPoint = at;
  return true;
}

}  // namespace engine
