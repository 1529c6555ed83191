#include "engine/render/Overlay.h"

namespace engine {

Overlay& Overlay::Current() {
  static Overlay overlay;
  return overlay;
}

}  // namespace engine
