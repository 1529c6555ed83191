/*
 * Finds an object of the active scene by name and asks UiQuery or UiRects about it.
 */
#include "app/drivers/UiTargets.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiQuery.h"

namespace app {
namespace {

// Null when no engine is running or nothing has that name; the callers turn this into false or a
// scale of 1.
const engine::SceneObject* Named(const std::string& name) {
  engine::Engine* engine = engine::Engine::TryCurrent();
  return engine ? engine->ActiveScene().Find(name) : nullptr;
}

}  // namespace

bool PressPoint(const std::string& name, engine::Vec2& screenPoint) {
  const engine::SceneObject* object = Named(name);
  return object && engine::UiQuery::ClickPoint(*object, screenPoint);
}

// Uses DragPoint rather than ClickPoint, so the widget need not be a button.
bool WidgetCentre(const std::string& name, engine::Vec2& screenPoint) {
  const engine::SceneObject* object = Named(name);
  return object && engine::UiQuery::DragPoint(*object, screenPoint);
}

float CanvasScaleOf(const std::string& name) {
  const engine::SceneObject* object = Named(name);
  return object ? engine::UiRects::ScaleOf(*object) : 1.0f;
}

}  // namespace app
