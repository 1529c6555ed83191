#include "app/UiTargets.h"

namespace app {

// Until the interface kit can say where a widget is on screen, nothing is pressable.
bool PressPoint(const std::string&, engine::Vec2&) { return false; }
bool WidgetCentre(const std::string&, engine::Vec2&) { return false; }
float CanvasScaleOf(const std::string&) { return 1; }

}  // namespace app
