#pragma once
// The desktop window and its event pump (SDL2). Game code never sees SDL: this header only
// forward-declares its types.
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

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
  // After PumpEvents: true while the window has input focus, is neither minimised nor hidden
  // and the app is not in the background. The window only tracks it; the frame loop hands it
  // to the engine (Engine::SetApplicationFocus). A window counts as focused until told
  // otherwise: some displays (virtual ones, windows without a window manager) never report
  // focus at all, and the game must still run there.
  bool HasApplicationFocus() const { return inputFocus_ && OnScreen(); }
  // Neither minimised nor hidden, and the app not in the background: frames are worth drawing
  // (a window that only lost input focus still shows them).
  bool OnScreen() const { return !minimised_ && !hidden_ && !background_; }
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
  void TrackFocus(const SDL_Event& event);
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool open_ = true;
  bool inputFocus_ = true;
  bool minimised_ = false;
  bool hidden_ = false;
  bool background_ = false;  // the phone sent the app away
};

// True when a display server is reachable (X11 or Wayland variables are set).
bool DisplayAvailable();

}  // namespace engine
