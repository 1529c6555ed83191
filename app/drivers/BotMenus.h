#pragma once
// What the bot does with the run's menus, before each frame, with the pointer a person uses: on
// the waiting screen it presses the start button; at a weapon choice it presses the offer its
// fixed policy picks (OfferPolicy.h) among the rows on show ("LevelUpOffer0" to
// "LevelUpOffer2", or "ChestOffer"), as soon as the button takes presses; at a result it
// presses "ResultCloseButton" for the next run, and at a relic's reveal "RelicCloseButton".
#include "app/drivers/BotShopping.h"
#include "app/drivers/PointerDriver.h"

namespace engine {
class Scene;
}

namespace app {

class BotMenus {
 public:
  static constexpr const char* kStartButton = "StartButton";
  static constexpr const char* kLevelUpOffers[] = {"LevelUpOffer0", "LevelUpOffer1",
                                                   "LevelUpOffer2"};
  static constexpr const char* kChestOffer = "ChestOffer";
  static constexpr const char* kResultClose = "ResultCloseButton";
  static constexpr const char* kRelicClose = "RelicCloseButton";
  void BeforeFrame(engine::Scene& scene);

 private:
  bool Press(const char* name);
  void Choose();
  PointerDriver driver_;
  BotShopping shopping_;
};

}  // namespace app
