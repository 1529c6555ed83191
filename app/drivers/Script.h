#pragma once
// --script FILE: the actions read from it (ScriptFile.h), replayed at their times. A line that
// names nothing pressable when its time comes is logged and the run goes on.
#include <vector>

#include "app/cli/ScriptFile.h"
#include "app/drivers/PointerDriver.h"

namespace engine {
class RenderSystem;
}

namespace app {

class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}
  // Before each frame, with the seconds of unscaled time so far: starts the actions now due.
  // `render` takes the screenshots (none: they are logged as not taken).
  void BeforeFrame(double unscaledSeconds, engine::RenderSystem* render);
  // While the window is away the loop runs no frames, and the unscaled clock stands still: with
  // the seconds spent away added to it, starts the actions now due that need no frame (focus
  // and the platform's events), so a script's restore can bring the window back.
  void WhileAway(double seconds);
  bool Done() const { return next_ >= actions_.size() && !driver_.Busy(); }
  int ScreenshotsFailed() const { return screenshotsFailed_; }

 private:
  void Start(const ScriptAction& action, engine::RenderSystem* render);

  std::vector<ScriptAction> actions_;
  size_t next_ = 0;
  PointerDriver driver_;
  int screenshotsFailed_ = 0;
};

}  // namespace app
