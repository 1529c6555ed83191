#pragma once
// The invariants a --monkey run checks after every frame of the main scene (what each means:
// docs/tools.md): stuck_pause (paused for over a second of frames with none of the screens that
// hold the game, GameHolds::Holders, on show), dialog_without_pause, hidden_dialog_button and
// hidden_dialog_selected (a closed dialog, one that does not hold the game, would still take a
// click or the selected element's press).
// Each violation is written once as it begins, as the line
//   monkey: <kind> at frame <N>: <what>
// and kept for the report (the first kMaxKept of them; the count goes on).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Ref.h"
#include "game/core/GameHolds.h"

namespace engine {
class Button;
class Scene;
class SceneObject;
}  // namespace engine

namespace app {

class MonkeyWatch {
 public:
  static constexpr int kStuckPauseFrames = 60;
  static constexpr size_t kMaxKept = 100;

  void AfterFrame(engine::Scene& scene);
  // The report's `monkey_violations`: {"frame", "kind", "what"} each.
  nlohmann::json Violations() const;
  uint64_t Count() const { return count_; }

 private:
  struct Dialog {
    std::string name;
    game::Holder holder;
    engine::Ref<engine::SceneObject> object;
    std::vector<engine::Ref<engine::Button>> buttons;
    bool shown = false;
    bool wasTakingInput = false;  // a violation under way
  };
  void Collect(engine::Scene& scene);
  void CheckPause(engine::Scene& scene);
  void CheckDialogs();
  void Report(const char* kind, const std::string& what);

  const engine::Scene* scene_ = nullptr;
  std::vector<Dialog> dialogs_;
  int pausedWithNothing_ = 0;
  int runningUnderDialog_ = 0;
  struct Kept {
    uint64_t frame;
    std::string kind, what;
  };
  std::vector<Kept> kept_;
  uint64_t count_ = 0;
};

}  // namespace app
