#pragma once
// Hit testing against the last frame drawn (inside engine/ui; UiInput.h has the rules).
#include "engine/core/Math.h"

namespace engine {

class Button;
class Canvas;
class ScrollView;
class SceneObject;
struct WidgetEntry;

struct UiHit {
  const Canvas* canvas = nullptr;
  int entry = -1;  // in canvas->Widgets()
  explicit operator bool() const { return canvas != nullptr; }
  const WidgetEntry& Entry() const;
};

// What a press on a widget belongs to: the nearest Button and ScrollView on it or above it.
struct PressOwner {
  Button* button = nullptr;
  ScrollView* scroll = nullptr;
};

// The top-most widget that takes presses at `screenPoint`, or none.
UiHit HitAt(Vec2 screenPoint);
PressOwner OwnerOf(const UiHit& hit);
// Where `object` was drawn last: its canvas and entry, or none.
UiHit Drawn(const SceneObject& object);
// The point to press for a drawn widget: the centre of the part its scroll views leave visible;
// false when none of it is.
bool PressPointOf(const UiHit& drawn, Vec2& point);

}  // namespace engine
