#include "app/Game.h"

#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "app/HouseAd.h"
#include "app/drivers/Drivers.h"
#include "app/loop/MainLoop.h"
#include "app/report/FrameStats.h"
#include "app/report/RunReport.h"
#include "engine/ads/AdClient.h"
#include "engine/audio/AudioSystem.h"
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
#include "game/core/DeveloperMode.h"
#include "game/core/DummySceneReloader.h"

#ifndef PAWSTORM_ASSETS_DIR
#define PAWSTORM_ASSETS_DIR "assets"
#endif

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// A run whose requested output cannot be written is not worth running: a script must tell.
bool OpenLog(const GameOptions& options) {
  if (options.logFile.empty() || engine::log::OpenFile(options.logFile)) return true;
  engine::log::Error("cannot open the log file {}", engine::log::Shown(options.logFile));
  return false;
}

// None (with its line) when there is no display or the window cannot be opened.
std::unique_ptr<engine::Window> OpenWindow(const GameOptions& options) {
  if (!engine::DisplayAvailable()) {
    engine::log::Error("no display found; run with --headless (see --help)");
    return nullptr;
  }
  std::string error;
  auto window =
      engine::Window::Open({"Pawstorm", options.windowWidth, options.windowHeight, true}, error);
  if (!window) engine::log::Error("{}; run with --headless (see --help)", error);
  return window;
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

// The run's services, before the scene loads: the seeded generator, developer mode, the store,
// the advertisements, the game's kinds and its sprites.
void InstallServices(const GameOptions& options, uint64_t seed) {
  engine::GlobalRandom().Seed(seed);
  game::DeveloperMode::SetEnabled(options.developer);
  InstallStore(options);
  // Headless runs use the same provider: it counts frame time, so they reproduce.
  engine::ads::InstallAdClient(engine::ads::MakeLocalAdClient(LocalAds(options)));
  game::RegisterKinds();
  engine::SpriteLibrary::Global().LoadFolder(std::filesystem::path(AssetsDir(options)) / "sprites");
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

// The engine's systems for one run, added to it as they are made.
struct Systems {
  Systems(const GameOptions& options, engine::Engine& engine, engine::Window* window) {
    engine.AddSystem(physics);
    // A window draws every frame; headless draws only when a picture was asked for.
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
    audio = std::make_unique<engine::AudioSystem>(window ? engine::AudioBackend::Mixer
                                                         : engine::AudioBackend::Silent);
    engine.AddSystem(*audio);
    if (!options.screenshotFile.empty())
      render->RequestScreenshot(options.screenshotFile, options.screenshotAt);
  }

  engine::PhysicsWorld physics;
  std::unique_ptr<engine::RenderSystem> render;
  std::unique_ptr<engine::AudioSystem> audio;
};

// False (with its line) when the game cannot start.
bool LoadMainScene(const GameOptions& options, engine::Engine& engine) {
  std::string error;
  // The relay scene runs only when a run ends: a fault in it must stop the game now, not then.
  if (!engine::SceneLoader(AssetsDir(options)).Check(game::kRelayScene, error) ||
      !engine.LoadScene(game::kMainScene, error)) {
    engine::log::Error("cannot start: {}", error);
    return false;
  }
  if (!options.SomethingPressesStart())
    engine::log::Warning(
        "headless with no --bot, --script or --monkey: nothing presses start; the run stays on "
        "the waiting screen until --frames or --seconds ends it");
  return true;
}

// Ends the run and writes what was asked for; every output is tried, and false when any one of
// them was not written.
bool EndRun(const GameOptions& options, uint64_t seed, engine::Engine& engine, Systems& systems,
            const Drivers& drivers, const FrameStats& stats, Clock::time_point runStart) {
  nlohmann::json run = nlohmann::json::object();
  drivers.Report(run);  // before the scene is torn down
  run["cats_owned"] = CatsOwned();
  engine.Quit();
  engine.RemoveSystem(*systems.audio);
  engine.RemoveSystem(*systems.render);
  bool written = ScreenshotWritten(options, *systems.render);
  written = drivers.OutputsWritten() && written;
  systems.render.reset();  // before the window it draws into
  const double wallSeconds = std::chrono::duration<double>(Clock::now() - runStart).count();
  if (!options.reportFile.empty())
    written = WriteReport(options, seed, stats, wallSeconds, run) && written;
  if (!engine::log::CloseFile()) {
    engine::log::Error("the log file {} is incomplete: a line could not be written",
                       engine::log::Shown(options.logFile));
    written = false;
  }
  return written;
}

}  // namespace

std::string AssetsDir(const GameOptions& options) {
  return options.assetsDir.empty() ? std::string(PAWSTORM_ASSETS_DIR) : options.assetsDir;
}

int RunGame(const GameOptions& options) {
  TakeStopSignals();
  if (!OpenLog(options)) return 1;
  std::unique_ptr<engine::Window> window;
  if (!options.headless && !(window = OpenWindow(options))) return 1;
  const uint64_t seed = options.seed ? *options.seed : std::random_device{}();
  InstallServices(options, seed);

  engine::Engine engine({.assetsDir = AssetsDir(options)});
  Systems systems(options, engine, window.get());
  if (!LoadMainScene(options, engine)) return 1;

  Drivers drivers = MakeDrivers(options, seed);
  FrameStats stats;
  if (options.frames) stats.Reserve(*options.frames);
  const auto runStart = Clock::now();
  MainLoop loop(options, engine, window.get(), *systems.audio, *systems.render, drivers, stats);
  loop.Run();
  return EndRun(options, seed, engine, systems, drivers, stats, runStart) ? 0 : 1;
}

}  // namespace app
