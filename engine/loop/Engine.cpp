#include "engine/loop/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {

// Input's frame ends with the engine's frame.
class InputSystem final : public EngineSystem {
 public:
  void EndFrame() override { Input::EndFrame(); }
};

std::vector<void (*)()>& Resetters() {
  static std::vector<void (*)()> resetters;
  return resetters;
}

using MakeSystem = std::unique_ptr<EngineSystem> (*)();
std::vector<MakeSystem>& StandingSystems() {
  static std::vector<MakeSystem> makers;
  return makers;
}

template <class T>
void AddOnce(std::vector<T>& list, T item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Every piece of run state back as a fresh process has it: the loop's own clock, input below
// it, then what the modules above registered.
void ResetRunState() {
  Time::Reset();
  Input::Reset();
  for (auto reset : Resetters()) reset();
}

}  // namespace

void OnRunStateReset(void (*reset)()) { AddOnce(Resetters(), reset); }
void AddStandingSystem(MakeSystem make) { AddOnce(StandingSystems(), make); }

Engine* Engine::current_ = nullptr;

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      input_(std::make_unique<InputSystem>()),
      scene_(std::make_unique<Scene>("")),
      routines_({&Time::GameTime, &Time::FrameCount}) {
  assert(!current_ && "one engine at a time");
  current_ = this;
  ResetRunState();
  Time::state().fixedDelta = options_.fixedStep;
  systems_.push_back(input_.get());
  for (MakeSystem make : StandingSystems()) {
    standing_.push_back(make());
    systems_.push_back(standing_.back().get());
  }
}

Engine::~Engine() {
  if (!quit_) scene_->DestroyAll();
  routines_.Clear();
  log::WriteRepeatSummary();  // the run is over: how often each suppressed line came back
  current_ = nullptr;
}

Engine& Engine::Current() {
  assert(current_ && "no engine is running");
  return *current_;
}

Scene* ActiveScene() { return Engine::TryCurrent() ? &Engine::Current().ActiveScene() : nullptr; }

RoutineScheduler& RoutineScheduler::Current() { return Engine::Current().Routines(); }

void Engine::RemoveSystem(EngineSystem& system) { std::erase(systems_, &system); }

bool Engine::LoadScene(std::string_view name, std::string& error) {
  SceneLoader loader(options_.assetsDir);
  std::optional<LoadedScene> loaded = loader.Load(name, error);
  if (!loaded) return false;
  ReplaceScene(std::move(loaded->scene), std::move(loaded->roots));
  return true;
}

bool Engine::LoadSceneFromText(std::string_view name, std::string_view text, std::string& error) {
  SceneLoader loader(options_.assetsDir);
  std::optional<LoadedScene> loaded = loader.LoadFromText(name, text, error);
  if (!loaded) return false;
  ReplaceScene(std::move(loaded->scene), std::move(loaded->roots));
  return true;
}

void Engine::ReplaceScene(std::unique_ptr<Scene> scene,
                          std::vector<std::unique_ptr<SceneObject>> roots) {
  scene_->DestroyAll();
  routines_.Clear();  // every owner is gone
  for (EngineSystem* s : systems_) s->SceneUnloaded();
  scene_ = std::move(scene);
  // All OnCreated calls of the new scene run here; OnStart follows from the next frame on.
  for (auto& root : roots) scene_->AdoptRoot(std::move(root));
}

void Engine::SetApplicationFocus(bool hasFocus) {
  if (hasFocus == hasFocus_) return;
  hasFocus_ = hasFocus;
  if (hasFocus)
    log::Info("application regained focus: sound resumes");
  else
    log::Info("application lost focus: sound stops");
  for (EngineSystem* s : systems_) s->ApplicationFocusChanged(hasFocus);
  if (hasFocus) {
    returningFromAway_ = true;
    accumulator_ = 0;  // whatever was owed before it went away is not made up
  }
  scene_->SendApplicationFocus(hasFocus);
}

void Engine::RunFrame(float realSeconds) {
  Time::State& t = Time::state();
  float real = std::clamp(realSeconds, 0.0f, options_.maxFrameTime);
  if (returningFromAway_) {
    // The frame that measures the time away counts as one physics step's worth: the world goes
    // on by at most one step, and no clock (unscaled ones included) jumps by the time away.
    returningFromAway_ = false;
    real = std::min(real, options_.fixedStep);
  }
  t.unscaledDelta = real;
  t.delta = real * t.timeScale;
  t.gameTime += t.delta;
  t.unscaledTime += real;
  ++t.frameCount;

  for (EngineSystem* s : systems_) s->BeginFrame();
  scene_->RunPendingStarts();

  accumulator_ += t.delta;
  const double step = options_.fixedStep;
  int steps = 0;
  // The small tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
  while (accumulator_ + 1e-9 >= step && steps < options_.maxStepsPerFrame) {
    t.inPhysicsStep = true;
    scene_->RunPhase(kPhasePhysicsStep);
    for (EngineSystem* s : systems_) s->PhysicsStep(options_.fixedStep);
    t.inPhysicsStep = false;
    for (EngineSystem* s : systems_) s->AfterPhysicsStep();
    accumulator_ -= step;
    ++steps;
    ++physicsSteps_;
  }
  if (accumulator_ >= step) accumulator_ = 0;  // a stall: drop what the cap left over

  scene_->RunPhase(kPhaseFrame);
  routines_.ResumeDue();
  scene_->RunPhase(kPhaseLateFrame);
  for (EngineSystem* s : systems_) s->Render();
  routines_.ResumeEndOfFrame();
  scene_->CommitDestroys();

  if (!requestedScene_.empty()) {
    std::string name = std::move(requestedScene_);
    requestedScene_.clear();
    std::string error;
    if (!LoadScene(name, error)) log::Error("scene \"{}\" not loaded: {}", name, error);
  }
  for (EngineSystem* s : systems_) s->EndFrame();
}

void Engine::Quit() {
  if (quit_) return;
  quit_ = true;
  scene_->SendApplicationQuit();
  scene_->DestroyAll();
  routines_.Clear();
  log::WriteRepeatSummary();
}

namespace SceneManager {
void LoadScene(std::string name) { Engine::Current().RequestSceneLoad(std::move(name)); }
std::string ActiveSceneName() { return Engine::Current().ActiveScene().Name(); }
}  // namespace SceneManager

}  // namespace engine
