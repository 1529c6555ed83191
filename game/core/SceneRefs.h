#pragma once
// Small helpers for the scene references that scene data may leave unset: a missing widget or
// object is skipped, as a dialog with fewer parts than usual should be.
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

inline void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

// A dialog's GoToPage: each page shows exactly when its position is `index` (an index outside
// the list hides them all).
inline void ShowOnlyPage(const std::vector<engine::Ref<engine::SceneObject>>& pages, int index) {
  for (size_t i = 0; i < pages.size(); ++i) SetActive(pages[i], static_cast<int>(i) == index);
}

inline void SetText(const engine::Ref<engine::Text>& widget, std::string text) {
  if (engine::Text* t = widget.Get()) t->text = std::move(text);
}

}  // namespace game
