#pragma once
// What the bot does with the run's menus until it makes weapon choices of its own: after each
// frame, on the waiting screen it clicks the start button (the scene object "StartButton",
// through its Button, as a press would), and a weapon choice it closes without taking an offer,
// so a bot run plays on with the weapons it was given (--equip) and nothing else.
namespace engine {
class Scene;
}

namespace app {

class BotMenus {
 public:
  static constexpr const char* kStartButton = "StartButton";
  void AfterFrame(engine::Scene& scene);
};

}  // namespace app
