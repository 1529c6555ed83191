#pragma once
// TinyBenchEngine: a benchmark's engine over the game's assets with a render system at a tiny
// 54 x 96 output: drawn by the software renderer, or (not drawn) no renderer with a screen of
// that size. Small on purpose, so a drawn figure is the scene's work and its draw list more than
// the pixels. Register the kinds the scene needs before making one.
//
//   game::RegisterKinds();
//   bench::TinyBenchEngine tiny(state.range(0) != 0);
//   tiny.engine.LoadSceneFromText(...);
#include "engine/loop/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

namespace bench {

// The game's sprites, loaded once for the whole benchmark program.
inline void LoadSpritesOnce() {
  static bool loaded = false;
  if (!loaded) engine::SpriteLibrary::Global().LoadFolder(PAWSTORM_ASSETS_DIR "/sprites");
  loaded = true;
}

class TinyBenchEngine {
  // Loads the sprites before the engine starts.
  struct Sprites {
    Sprites() { LoadSpritesOnce(); }
  } sprites_;

 public:
  explicit TinyBenchEngine(bool drawn)
      : engine({.assetsDir = PAWSTORM_ASSETS_DIR}),
        render(drawn ? engine::RenderSystem(engine::Offscreen{54, 96})
                     : engine::RenderSystem(engine::ScreenSize{54, 96})) {
    engine.AddSystem(render);
  }

  engine::Engine engine;
  engine::RenderSystem render;
};

}  // namespace bench
