#include "engine/ui/Ui.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiKinds() {
  auto& registry = KindRegistry::Global();
  registry.Register<Canvas>("Canvas");
  registry.Register<Image>("Image");
  registry.Register<Joystick>("Joystick");
  registry.Register<Text>("Text");
}

}  // namespace engine
