#include "app/loop/MainLoop.h"

#include <signal.h>

#include <atomic>
#include <csignal>
#include <string>
#include <thread>

#include "app/cli/ScriptFile.h"
#include "app/loop/DeviceEvents.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Window.h"

namespace app {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
// A paused game's clock stands still; a run bounded by game seconds still ends once it has stood
// still this long.
constexpr double kPausedGraceSeconds = 60.0;
// While the window is away (minimised, hidden, in the background) the loop sleeps on the event
// queue this long at most, so a stop signal is still seen soon.
constexpr int kAwayWaitMs = 100;

std::atomic<bool> g_stopRequested{false};
extern "C" void OnStopSignal(int) { g_stopRequested = true; }

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

void TakeStopSignals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    std::signal(signal, OnStopSignal);
  }
}

MainLoop::MainLoop(const GameOptions& options, engine::Engine& engine, engine::Window* window,
                   engine::AudioSystem& audio, engine::RenderSystem& render, Drivers& drivers,
                   FrameStats& stats)
    : options_(options),
      engine_(engine),
      window_(window),
      audio_(audio),
      render_(render),
      drivers_(drivers),
      stats_(stats) {
  if (!window_ && !options_.scriptFile.empty() && SendsPlatformEvents(options_.script)) {
    std::string error;
    headlessEvents_ = engine::EventPump::StartHeadless(error);
    if (!headlessEvents_)
      engine::log::Warning("no event queue for the script's platform events: {}", error);
  }
}

MainLoop::~MainLoop() = default;

bool MainLoop::ShouldStop() {
  if (g_stopRequested) return true;
  if (options_.frames && engine::Time::FrameCount() >= *options_.frames) return true;
  if (options_.seconds) {
    if (engine::Time::GameTime() + 1e-9 >= *options_.seconds) return true;
    if (engine::Time::GameTime() != clockGameTime_) {
      clockGameTime_ = engine::Time::GameTime();
      clockSince_ = engine::Time::UnscaledTime();
    } else if (engine::Time::UnscaledTime() - clockSince_ >= kPausedGraceSeconds) {
      engine::log::Warning("the game clock stood still (paused); ending the run");
      return true;
    }
  }
  return false;
}

void MainLoop::HandOnPlatformEvents() {
  const engine::EventPump* events = window_ ? &window_->Events() : headlessEvents_.get();
  if (headlessEvents_) headlessEvents_->Pump();
  if (!events) return;
  // Only the platform's changes are handed on, so a script's blur lasts until its focus line
  // (or until the window itself goes and comes back).
  if (events->HasApplicationFocus() != windowFocus_) {
    windowFocus_ = events->HasApplicationFocus();
    engine_.SetApplicationFocus(windowFocus_);
  }
  HandOnDeviceEvents(*events, audio_, render_);
}

// Out of sight: no frames at all (the game reacted in OnApplicationFocus), no spinning, and the
// time away is not the next frame's. A window that only lost input focus goes on drawing, so
// what the game opened for it shows. A script's clock goes on with the time away, so its
// restore comes.
MainLoop::Pass MainLoop::WhileAway() {
  window_->WaitForEvents(kAwayWaitMs);
  awaySeconds_ += std::chrono::duration<double>(Clock::now() - lastFrame_).count();
  drivers_.WhileAway(engine::Time::UnscaledTime() + awaySeconds_);
  lastFrame_ = Clock::now();
  return Pass::Away;
}

MainLoop::Pass MainLoop::Step() {
  if (ShouldStop()) return Pass::End;
  if (window_ && !window_->PumpEvents()) return Pass::End;
  HandOnPlatformEvents();
  float frameSeconds = kHeadlessFrame;
  if (window_) {
    if (!window_->OnScreen()) return WhileAway();
    const auto now = Clock::now();
    frameSeconds = std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
  }
  awaySeconds_ = 0;
  const Frame frame{engine_, render_, frameSeconds};
  drivers_.BeforeFrame(frame);
  const auto frameStart = Clock::now();
  engine_.RunFrame(frameSeconds);
  stats_.Add(MillisecondsSince(frameStart));
  drivers_.AfterFrame(frame);
  return drivers_.Finished() ? Pass::End : Pass::Frame;
}

void MainLoop::Pace() const {
  if (!window_) return;
  // Without vsync (virtual displays) keep to the rate the game asked for, else about 60 frames
  // a second.
  const int rate = engine::Time::TargetFrameRate();
  const double frameMs = rate > 0 ? 1000.0 / rate : 1000.0 * kHeadlessFrame;
  const double spent = MillisecondsSince(lastFrame_);
  if (spent < frameMs)
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(frameMs - spent));
}

void MainLoop::Run() {
  for (Pass pass = Step(); pass != Pass::End; pass = Step())
    if (pass == Pass::Frame) Pace();
}

}  // namespace app
