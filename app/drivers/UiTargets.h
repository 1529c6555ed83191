#pragma once
// Where the app's drivers (the bot, --script) press: the screen point of a widget on the scene
// object of a given name, found as a person would find it on screen.
#include <string>

#include "engine/core/Math.h"

namespace app {

// The centre of the button on the active scene object named `name`, when that button is
// visible and pressable and would take a press now; false otherwise.
bool PressPoint(const std::string& name, engine::Vec2& screenPoint);
// The centre of the widget on the active scene object named `name` (a scroll view to drag);
// false when there is none on screen.
bool WidgetCentre(const std::string& name, engine::Vec2& screenPoint);
// Screen pixels per canvas unit of the widget's canvas (drags are given in canvas units).
float CanvasScaleOf(const std::string& name);

}  // namespace app
