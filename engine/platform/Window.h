#pragma once
// The desktop window and its event pump (SDL2). Game code never sees SDL: this header only
// forward-declares its types.
#include <memory>
#include <string>

#include "engine/platform/EventPump.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct WindowOptions {
  std::string title = "Pawstorm";
  int width = 540;
  int height = 960;
  bool resizable = true;
};

class Window {
 public:
  // nullptr with `error` set when there is no display or SDL cannot make a window. Without
  // SDL_VIDEODRIVER a display that does not answer is no display, though SDL would fall back to
  // a driver that shows nothing.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Hands every pending event to engine::Input (as the coming frame's input); false once the
  // user closed the window. Call once per frame, before the frame.
  bool PumpEvents();
  // After PumpEvents (see EventPump): whether the application has focus, whether the window is
  // on screen (a window that only lost input focus still shows frames), and the devices that
  // came, went or were reset. The window only tracks them; the frame loop hands them on
  // (Engine::SetApplicationFocus and the systems).
  bool HasApplicationFocus() const { return events_.HasApplicationFocus(); }
  bool OnScreen() const { return events_.OnScreen(); }
  const EventPump& Events() const { return events_; }
  // Sleeps until an event arrives or `milliseconds` pass, leaving the event for PumpEvents: how
  // the frame loop idles while the application is away.
  void WaitForEvents(int milliseconds);
  void Clear(float r, float g, float b);
  void Present();
  int PixelWidth() const;
  int PixelHeight() const;

  SDL_Window* NativeWindow() const { return window_; }
  SDL_Renderer* NativeRenderer() const { return renderer_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  EventPump events_;
};

// True when a display server is reachable (X11 or Wayland variables are set).
bool DisplayAvailable();

}  // namespace engine
