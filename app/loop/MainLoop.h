#pragma once
// The platform loop, one pass at a time: the platform's events, then one frame of the game with
// the drivers around it. A native build calls Step until the run ends and waits out each
// frame's rest (Pace); a host that calls back once a frame (a browser) calls Step alone.
#include <chrono>
#include <memory>

#include "app/cli/Options.h"
#include "app/drivers/Drivers.h"
#include "app/report/FrameStats.h"

namespace engine {
class AudioSystem;
class Engine;
class EventPump;
class RenderSystem;
class Window;
}  // namespace engine

namespace app {

// Ctrl-C, a polite kill and the terminal closing (SIGHUP) all end the run as its bounds would:
// the outputs asked for are written. A signal ignored when the program started (nohup, a
// background job's SIGINT) stays ignored. Taken before anything that takes time, so a signal
// during loading ends the run once it has loaded.
void TakeStopSignals();

class MainLoop {
 public:
  // What one pass did: ran a frame, found the window out of sight (no frame), or found the run
  // over (a bound, a stop signal, the window closed, the runs asked for played).
  enum class Pass { Frame, Away, End };

  // `window` is null headless. Each frame's cost goes into `stats`.
  MainLoop(const GameOptions& options, engine::Engine& engine, engine::Window* window,
           engine::AudioSystem& audio, engine::RenderSystem& render, Drivers& drivers,
           FrameStats& stats);
  ~MainLoop();
  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

  Pass Step();
  // In a window, sleeps out the rest of the frame just run.
  void Pace() const;
  // Steps until the run ends.
  void Run();

 private:
  using Clock = std::chrono::steady_clock;
  bool ShouldStop();
  void HandOnPlatformEvents();
  Pass WhileAway();

  const GameOptions& options_;
  engine::Engine& engine_;
  engine::Window* window_;
  engine::AudioSystem& audio_;
  engine::RenderSystem& render_;
  Drivers& drivers_;
  FrameStats& stats_;
  // A headless run reads SDL's queue only for a script that sends the platform's events.
  std::unique_ptr<engine::EventPump> headlessEvents_;
  Clock::time_point lastFrame_ = Clock::now();
  bool windowFocus_ = true;
  double awaySeconds_ = 0;  // in a window, out of sight since the last frame
  // When the game clock last moved, in unscaled time: a bounded run ends once the clock has
  // stood still for long at a stretch (time at menus between runs adds up to more over a long
  // session, and is no stand-still).
  double clockGameTime_ = -1;
  double clockSince_ = 0;
};

}  // namespace app
