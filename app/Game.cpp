#include "app/Game.h"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <random>
#include <thread>

#include "app/Bot.h"
#include "app/BotMenus.h"
#include "app/DeviceEvents.h"
#include "app/FrameStats.h"
#include "app/HouseAd.h"
#include "app/Monkey.h"
#include "app/MonkeyWatch.h"
#include "app/RunHistory.h"
#include "app/RunObserver.h"
#include "app/Script.h"
#include "app/StartingWeapons.h"
#include "engine/ads/AdClient.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/Settings.h"
#include "game/RegisterKinds.h"
#include "game/combat/Health.h"
#include "game/core/DeveloperMode.h"
#include "game/core/DummySceneReloader.h"
#include "game/meta/DatabaseManager.h"
#include "game/meta/ShopManager.h"
#include "game/player/Player.h"

#ifndef PAWSTORM_ASSETS_DIR
#define PAWSTORM_ASSETS_DIR "assets"
#endif

namespace app {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kHeadlessFrame = 1.0f / 60.0f;
// A paused game's clock stands still; a run bounded by game seconds still ends once it has stood
// still this long.
constexpr double kPausedGraceSeconds = 60.0;
// While the window is away (minimised, hidden, in the background) the loop sleeps on the event
// queue this long at most, so a stop signal is still seen soon.
constexpr int kAwayWaitMs = 100;

std::atomic<bool> g_stopRequested{false};
extern "C" void OnStopSignal(int) { g_stopRequested = true; }

// Ctrl-C, a polite kill and the terminal closing (SIGHUP) all end the run as its bounds would:
// the outputs asked for are written. A signal ignored when the program started (nohup, a
// background job's SIGINT) stays ignored.
void TakeStopSignals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    std::signal(signal, OnStopSignal);
  }
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void InstallStore(const GameOptions& options) {
  const std::filesystem::path file = StoreFile(options);
  if (file.empty()) {
    engine::log::Warning(
        "no data folder (neither XDG_DATA_HOME nor HOME is set): settings are kept in memory "
        "for this session only");
    engine::InstallSettings(engine::MakeMemorySettings());
    return;
  }
  engine::InstallSettings(engine::OpenSettingsFile(file));
}

// When the game clock last moved, in unscaled time: a bounded run ends once the clock has stood
// still for kPausedGraceSeconds at a stretch (time at menus between runs adds up to more over a
// long session, and is no stand-still).
struct ClockWatch {
  double gameTime = -1;
  double since = 0;
};

bool ShouldStop(const GameOptions& options, ClockWatch& clock) {
  if (g_stopRequested) return true;
  if (options.frames && engine::Time::FrameCount() >= *options.frames) return true;
  if (options.seconds) {
    if (engine::Time::GameTime() + 1e-9 >= *options.seconds) return true;
    if (engine::Time::GameTime() != clock.gameTime) {
      clock = {engine::Time::GameTime(), engine::Time::UnscaledTime()};
    } else if (engine::Time::UnscaledTime() - clock.since >= kPausedGraceSeconds) {
      engine::log::Warning("the game clock stood still (paused); ending the run");
      return true;
    }
  }
  return false;
}

// False (with its line) when the report could not be written.
bool WriteReport(const GameOptions& options, uint64_t seed, const FrameStats& stats,
                 double wallSeconds, nlohmann::json run) {
  nlohmann::json report = {
      {"seed", seed},
      {"frames", engine::Time::FrameCount()},
      {"game_seconds", engine::Time::GameTime()},
      {"wall_seconds", wallSeconds},
      {"frame_ms", stats.Summary()},
      {"bot", options.bot},
  };
  report.update(run);
  std::string error;
  if (!engine::WriteWholeFile(options.reportFile, report.dump(2) + '\n', error)) {
    engine::log::Error("cannot write the run report to {}: {}",
                       engine::log::Shown(options.reportFile), error);
    return false;
  }
  return true;
}

bool ScriptTakesPictures(const GameOptions& options) {
  return std::any_of(options.script.begin(), options.script.end(),
                     [](const ScriptAction& a) { return a.kind == ScriptAction::Screenshot; });
}

// False (with its line) when a screenshot asked for was not written: it could not be saved, or
// the run ended before its game second.
bool ScreenshotWritten(const GameOptions& options, const engine::RenderSystem& render) {
  if (options.screenshotFile.empty()) return true;
  if (render.ScreenshotsPending() > 0)
    engine::log::Error("screenshot {} not taken: the run ended at game second {:.2f}, before {}",
                       engine::log::Shown(options.screenshotFile), engine::Time::GameTime(),
                       options.screenshotAt);
  return render.ScreenshotsPending() == 0 && render.ScreenshotsFailed() == 0;
}

// The cats the store says are owned.
nlohmann::json CatsOwned() {
  nlohmann::json owned = nlohmann::json::array();
  for (int cat = 0; cat < game::ShopManager::kCatCount; ++cat)
    if (game::DatabaseManager::StoredAsOwned(cat)) owned.push_back(cat);
  return owned;
}

// --invincible: every load of the main scene brings a new hero, which waits behind the waiting
// screen before anything can touch it, so marking the hero before each frame is soon enough.
void KeepHeroInvincible() {
  if (!game::Player::HasInstance()) return;
  if (auto* health = game::Player::Instance().GetBehaviour<game::Health>())
    health->invincible = true;
}

}  // namespace

std::string AssetsDir(const GameOptions& options) {
  return options.assetsDir.empty() ? std::string(PAWSTORM_ASSETS_DIR) : options.assetsDir;
}

int RunGame(const GameOptions& options) {
  // Before anything that takes time: a signal during loading ends the run once it has loaded.
  TakeStopSignals();
  // A run whose requested output cannot be written is not worth running: a script must tell.
  if (!options.logFile.empty() && !engine::log::OpenFile(options.logFile)) {
    engine::log::Error("cannot open the log file {}", engine::log::Shown(options.logFile));
    return 1;
  }

  std::unique_ptr<engine::Window> window;
  if (!options.headless) {
    std::string error;
    if (!engine::DisplayAvailable()) {
      engine::log::Error("no display found; run with --headless (see --help)");
      return 1;
    }
    window =
        engine::Window::Open({"Pawstorm", options.windowWidth, options.windowHeight, true}, error);
    if (!window) {
      engine::log::Error("{}; run with --headless (see --help)", error);
      return 1;
    }
  }

  uint64_t seed = options.seed ? *options.seed : std::random_device{}();
  engine::GlobalRandom().Seed(seed);
  game::DeveloperMode::SetEnabled(options.developer);
  InstallStore(options);
  // Headless runs use the same provider: it counts frame time, so they reproduce.
  engine::ads::InstallAdClient(engine::ads::MakeLocalAdClient(LocalAds(options)));
  game::RegisterKinds();

  engine::SpriteLibrary::Global().LoadFolder(std::filesystem::path(AssetsDir(options)) / "sprites");

  engine::Engine engine({.assetsDir = AssetsDir(options)});
  engine::PhysicsWorld physics;
  engine.AddSystem(physics);
  // A window draws every frame; headless draws only when a picture was asked for.
  std::unique_ptr<engine::RenderSystem> render;
  if (window)
    render = std::make_unique<engine::RenderSystem>(window->NativeRenderer());
  else if (!options.screenshotFile.empty() || ScriptTakesPictures(options))
    render = std::make_unique<engine::RenderSystem>(
        engine::Offscreen{options.windowWidth, options.windowHeight});
  else
    render = std::make_unique<engine::RenderSystem>(
        engine::ScreenSize{options.windowWidth, options.windowHeight});
  engine.AddSystem(*render);
  // The font's first use is costly (its file, faces and first atlas page): done here, while
  // loading, rather than in the first frame, which draws the waiting screen's text.
  engine::Font::Default().Prepare();
  // Headless runs make no sound; a window plays through the device (silent without one).
  engine::AudioSystem audio(window ? engine::AudioBackend::Mixer : engine::AudioBackend::Silent);
  engine.AddSystem(audio);
  if (!options.screenshotFile.empty())
    render->RequestScreenshot(options.screenshotFile, options.screenshotAt);

  std::string error;
  // The relay scene runs only when a run ends: a fault in it must stop the game now, not then.
  if (!engine::SceneLoader(AssetsDir(options)).Check(game::kRelayScene, error)) {
    engine::log::Error("cannot start: {}", error);
    return 1;
  }
  if (!engine.LoadScene(game::kMainScene, error)) {
    engine::log::Error("cannot start: {}", error);
    return 1;
  }
  if (!options.SomethingPressesStart())
    engine::log::Warning(
        "headless with no --bot, --script or --monkey: nothing presses start; the run stays on "
        "the waiting screen until --frames or --seconds ends it");

  std::optional<ScriptPlayer> script;
  if (!options.scriptFile.empty()) script.emplace(options.script);
  RunObserver observer;
  RunHistory runs;
  StartingWeapons startingWeapons(options.equip);
  std::optional<Bot> bot;
  if (options.bot) bot.emplace(seed);
  BotMenus botMenus;
  std::optional<Monkey> monkey;
  MonkeyWatch monkeyWatch;
  if (options.monkey) monkey.emplace(*options.monkey, options.windowWidth, options.windowHeight);
  FrameStats stats;
  if (options.frames) stats.Reserve(*options.frames);
  const auto runStart = Clock::now();
  auto lastFrame = runStart;
  // A headless run reads SDL's queue only for a script that sends the platform's events.
  std::unique_ptr<engine::EventPump> headlessEvents;
  if (!window && script && SendsPlatformEvents(options.script)) {
    headlessEvents = engine::EventPump::StartHeadless(error);
    if (!headlessEvents)
      engine::log::Warning("no event queue for the script's platform events: {}", error);
  }
  bool windowFocus = true;
  double awaySeconds = 0;  // in a window, out of sight since the last frame
  ClockWatch clock;
  while (!ShouldStop(options, clock)) {
    float frameSeconds = kHeadlessFrame;
    const engine::EventPump* events = window ? &window->Events() : headlessEvents.get();
    if (window && !window->PumpEvents()) break;
    if (headlessEvents) headlessEvents->Pump();
    if (events) {
      // Only the platform's changes are handed on, so a script's blur lasts until its focus
      // line (or until the window itself goes and comes back).
      if (events->HasApplicationFocus() != windowFocus) {
        windowFocus = events->HasApplicationFocus();
        engine.SetApplicationFocus(windowFocus);
      }
      HandOnDeviceEvents(*events, audio, *render);
    }
    if (window) {
      if (!window->OnScreen()) {
        // Out of sight: no frames at all (the game reacted in OnApplicationFocus), no
        // spinning, and the time away is not the next frame's. A window that only lost input
        // focus goes on drawing, so what the game opened for it shows. A script's clock goes
        // on with the time away, so its restore comes.
        window->WaitForEvents(kAwayWaitMs);
        if (script) {
          awaySeconds += std::chrono::duration<double>(Clock::now() - lastFrame).count();
          script->WhileAway(engine::Time::UnscaledTime() + awaySeconds);
        }
        lastFrame = Clock::now();
        continue;
      }
      auto now = Clock::now();
      frameSeconds = std::chrono::duration<float>(now - lastFrame).count();
      lastFrame = now;
    }
    awaySeconds = 0;
    if (bot) {
      bot->Steer(frameSeconds);
      botMenus.BeforeFrame(engine.ActiveScene());
    }
    if (script) script->BeforeFrame(engine::Time::UnscaledTime(), render.get());
    if (monkey) monkey->BeforeFrame();
    if (options.invincible) KeepHeroInvincible();
    const auto frameStart = Clock::now();
    engine.RunFrame(frameSeconds);
    stats.Add(MillisecondsSince(frameStart));
    observer.AfterFrame();
    runs.AfterFrame(engine);
    if (monkey) monkeyWatch.AfterFrame(engine.ActiveScene());
    if (const auto toPlay = options.RunsToPlay(); toPlay && runs.ResultsShown() >= *toPlay) break;
    if (window) {
      // Without vsync (virtual displays) keep to the rate the game asked for, else about 60
      // frames a second.
      const int rate = engine::Time::TargetFrameRate();
      const double frameMs = rate > 0 ? 1000.0 / rate : 1000.0 * kHeadlessFrame;
      double spent = MillisecondsSince(lastFrame);
      if (spent < frameMs)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(frameMs - spent));
    }
  }
  nlohmann::json run = observer.Summary();  // before the scene is torn down
  run["runs"] = runs.Entries();
  run["cats_owned"] = CatsOwned();
  runs.AddLatestWeapons(run);
  if (monkey) {
    run["monkey_actions"] = monkey->Actions();
    run["monkey_violations"] = monkeyWatch.Violations();
    run["monkey_violation_count"] = monkeyWatch.Count();
  }
  engine.Quit();
  engine.RemoveSystem(audio);
  engine.RemoveSystem(*render);
  // Every output asked for is tried, and the run fails when any one of them was not written.
  bool written = ScreenshotWritten(options, *render);
  if (script && script->ScreenshotsFailed() > 0) written = false;
  render.reset();  // before the window it draws into
  const double wallSeconds = MillisecondsSince(runStart) / 1000.0;
  if (!options.reportFile.empty())
    written = WriteReport(options, seed, stats, wallSeconds, run) && written;
  if (!engine::log::CloseFile()) {
    engine::log::Error("the log file {} is incomplete: a line could not be written",
                       engine::log::Shown(options.logFile));
    written = false;
  }
  return written ? 0 : 1;
}

}  // namespace app
