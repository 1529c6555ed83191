#pragma once
// Engine: owns the active scene, the timed routines and the frame loop.
//
// One frame, always in this order:
//   1. frame time: real duration (capped at maxFrameTime) times the time scale
//   2. systems' BeginFrame (the output size reaches cameras and widgets; the advertising
//      client's events reach the game, through the standing system the application registers)
//   3. OnStart of behaviours created in earlier frames
//   4. fixed physics steps from an accumulator of frame time: each step runs OnPhysicsStep, the
//      physics systems, then delivers the step's contacts; at most maxStepsPerFrame per frame,
//      the rest of a long stall is dropped so it cannot spiral
//   5. OnFrame; then routines whose waits are over; then OnLateFrame
//   6. systems' Render
//   7. end of frame: end-of-frame routines, then destruction takes effect, then a requested
//      scene load replaces the scene
//   8. systems' EndFrame: input's frame ends (pressed / released this frame clear), so whatever
//      arrives before the next frame (a window's events, a test's or a bot's simulated input)
//      is that frame's input
// While the time scale is 0 (paused) frame time is 0, no physics step runs and routine waits
// stand still.
//
// Application focus (SetApplicationFocus, between frames): the platform says when the window
// loses focus, is minimised or hidden, or the app goes to the background, and when it is back.
// Each change is one log line, then every system's ApplicationFocusChanged (audio stops or
// resumes), then OnApplicationFocus to the active scene's behaviours. The first frame after the
// return is one ordinary frame: its real time is at most one fixed step and the physics
// accumulator starts empty, so time away never comes back as catch-up steps or as one long
// frame on the game's clocks.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/scene/Routines.h"
#include "engine/scene/Scene.h"

namespace engine {

// A part of the platform that takes part in the frame (physics, rendering, input, audio).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}
  virtual void PhysicsStep(float /*fixedDelta*/) {}
  virtual void AfterPhysicsStep() {}  // deliver contacts here
  virtual void Render() {}
  virtual void EndFrame() {}
  virtual void SceneUnloaded() {}
  // Before the behaviours hear of it (see Engine::SetApplicationFocus).
  virtual void ApplicationFocusChanged(bool /*hasFocus*/) {}
};

struct EngineOptions {
  std::filesystem::path assetsDir;
  float fixedStep = 0.02f;
  int maxStepsPerFrame = 8;
  float maxFrameTime = 0.25f;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent() { return current_; }

  Scene& ActiveScene() { return *scene_; }
  RoutineScheduler& Routines() { return routines_; }
  const EngineOptions& Options() const { return options_; }

  // Loads a scene now, replacing the active one. On bad scene data returns false with a message
  // naming file and field; the active scene is left untouched.
  bool LoadScene(std::string_view name, std::string& error);
  // The same from scene data given as text (tests); templates still come from the assets.
  bool LoadSceneFromText(std::string_view name, std::string_view text, std::string& error);
  // Loads at the end of this frame (what game code uses).
  void RequestSceneLoad(std::string name) { requestedScene_ = std::move(name); }

  void RunFrame(float realSeconds);
  // Application quit: OnApplicationQuit to every behaviour, then every object is destroyed,
  // then the log sums up the lines it wrote only once (log::WriteRepeatSummary). An engine
  // destroyed without Quit sums them up too.
  void Quit();
  bool HasQuit() const { return quit_; }

  // Whether the application has focus (true at start). Called between frames; only a change
  // does anything (see the top of this file). Safe before any scene is loaded.
  void SetApplicationFocus(bool hasFocus);
  bool HasApplicationFocus() const { return hasFocus_; }

  // Input's frame comes first, then the standing systems (AddStandingSystem); added systems
  // follow in the order added.
  void AddSystem(EngineSystem& system) { systems_.push_back(&system); }
  void RemoveSystem(EngineSystem& system);

  uint64_t PhysicsStepsRun() const { return physicsSteps_; }

 private:
  void ReplaceScene(std::unique_ptr<Scene> scene, std::vector<std::unique_ptr<SceneObject>> roots);

  static Engine* current_;
  EngineOptions options_;
  std::unique_ptr<EngineSystem> input_;
  std::vector<std::unique_ptr<EngineSystem>> standing_;
  std::unique_ptr<Scene> scene_;
  RoutineScheduler routines_;
  std::vector<EngineSystem*> systems_;
  std::string requestedScene_;
  double accumulator_ = 0;
  uint64_t physicsSteps_ = 0;
  bool quit_ = false;
  bool hasFocus_ = true;
  bool returningFromAway_ = false;  // the next frame is the first since focus came back
};

// What every engine does for the modules above the frame loop, which the loop cannot name. The
// application registers these once, before its first engine (engine/RunState.h registers the
// engine's own; a second registration of the same function changes nothing):
//   OnRunStateReset    at each engine's start, after the clock and input are reset, in the order
//                      registered: the module's run state back to a fresh process's
//   AddStandingSystem  made for each engine and run after input's frame, before the systems
//                      added to it, in the order registered
void OnRunStateReset(void (*reset)());
void AddStandingSystem(std::unique_ptr<EngineSystem> (*make)());

// Game-facing scene switching.
namespace SceneManager {
void LoadScene(std::string name);  // at the end of the frame
std::string ActiveSceneName();
}  // namespace SceneManager

}  // namespace engine
