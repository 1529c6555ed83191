#pragma once
// What the bot does with the run's menus, after each frame: on the waiting screen it presses the
// start button; at a weapon choice it takes the offer its fixed policy picks (OfferPolicy.h)
// from the rows on show ("LevelUpOffer0" to "LevelUpOffer2", or "ChestOffer").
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
  void AfterFrame(engine::Scene& scene);
};

}  // namespace app
