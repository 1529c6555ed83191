/*
 * Enters the interface widgets in the global kind registry, which links each scene data name to
 * the C++ class behind it. It has to run before a scene that uses these names is loaded.
 */
#include "engine/ui/Ui.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"

namespace engine {

void RegisterUiKinds() {
  auto& registry = KindRegistry::Global();
  // The strings are what scene data refers to, so changing one breaks existing scenes even if the
  // class keeps its name.
  registry.Register<Canvas>("Canvas");
  registry.Register<Image>("Image");
  registry.Register<Joystick>("Joystick");
  registry.Register<Text>("Text");
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Button>("Button");
  registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  registry.Register<GridLayoutGroup>("GridLayoutGroup");
  registry.Register<ScrollView>("ScrollView");
  registry.Register<UiScreen>("UiScreen");
}

}  // namespace engine
