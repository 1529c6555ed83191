#pragma once
// RenderSystem: draws each frame (its Render hook, after every OnLateFrame): the background,
// the world as the main camera sees it, then the Overlay quads; then it clears the Overlay.
//
//   engine::RenderSystem render(window->NativeRenderer());   // or Offscreen{540, 960}, or ()
//   engine.AddSystem(render);
//
// Targets:
//   window renderer   draws into it and presents the frame; the app must not clear or present
//                     it again. Destroy the system before the window.
//   Offscreen         its own software renderer on a surface of that size: headless pictures
//                     (tests, screenshots) without any video system.
//   ScreenSize        plain headless: nothing is drawn (Render() only clears the Overlay, so
//                     runs stay fast), yet cameras and widgets see a screen of that size.
//
// The output size goes to Overlay::Current().SetScreenSize when the system is made and again at
// the start of every frame (BeginFrame), so cameras and widgets know it before any
// before-first-frame call and follow a resized window from the next frame on. World items are
// culled by the camera's view, sorted (SortKey) and drawn in runs of one texture, one draw call per
// run; a frame in steady state allocates nothing. Scaling is nearest-neighbour, for pixel art.
//
// Lost devices: a renderer whose device was reset (SDL_RENDER_DEVICE_RESET, a GPU driver
// restarted, a phone giving the graphics back) has lost every texture: RendererReset drops every
// GPU copy, and each is made again from its texture's pixels when next drawn. Its target
// textures being reset (SDL_RENDER_TARGETS_RESET) loses nothing of ours: the game draws into
// none. One log line each.
//
// Screenshots: RequestScreenshot(path, t) saves the first frame drawn at game time >= t;
// SaveScreenshot(path) saves the last frame now. One log line each, on success or failure;
// ScreenshotsFailed and ScreenshotsPending tell a caller whether everything asked for was
// written.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/loop/Engine.h"

struct SDL_Renderer;

namespace engine {

class Texture;

struct Offscreen {
  int width = 540;
  int height = 960;
};

// The screen a renderer-less system stands for.
struct ScreenSize {
  int width = 540;
  int height = 960;
};

class RenderSystem final : public EngineSystem {
 public:
  RenderSystem();                               // no renderer: draws nothing, 540 x 960
  explicit RenderSystem(ScreenSize size);       // no renderer, a screen of that size
  explicit RenderSystem(SDL_Renderer* window);  // a window's renderer (not owned)
  explicit RenderSystem(Offscreen size);        // falls back to none, with a log line
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void BeginFrame() override;
  void Render() override;

  bool Draws() const;                    // false without a renderer
  SDL_Renderer* NativeRenderer() const;  // nullptr without one

  // The platform's word that the renderer lost its textures, or its target textures (see above).
  void RendererReset();
  void RenderTargetsReset();
  int OutputWidth() const;
  int OutputHeight() const;
  // Of the last frame drawn: draw calls issued, and world items that passed culling.
  int DrawCalls() const;
  int DrawnItems() const;

  void RequestScreenshot(std::filesystem::path path, double atGameSecond);
  bool SaveScreenshot(const std::filesystem::path& path);
  // Screenshots asked for that could not be saved (no renderer, an unwritable path), and
  // requests still waiting for their game second.
  int ScreenshotsFailed() const;
  int ScreenshotsPending() const;
  // The last frame's pixels into `out` (resized to the output); false before the first frame or
  // without a renderer.
  bool CaptureFrame(Texture& out);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
