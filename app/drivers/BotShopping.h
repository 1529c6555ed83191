#pragma once
// What the bot buys between runs, on the waiting screen, through the buttons a person presses.
// Its policy, decided from the stored balance, levels and cats:
//   0. health ("+10% 체력") and damage ("+5% 공격력") first, the cheaper level of the two, up to
//      5; while either is below 5 the rest of the balance is saved for them;
//   1. the cheapest affordable level below 3 of the six general upgrades (health, damage,
//      critical chance, critical damage, pickup radius, experience; ties in that order);
//   2. once all six stand at 3 or more, a new cat when 3000 points are there, in the order
//      4 (+50 % health), 7 (speed), 2 (experience), 1 (critical chance), 6 (pickup radius),
//      3 (projectiles); cat 5 (1 hit point) never: a careful player does not play with one;
//      the cat bought is then chosen;
//   3. else the cheapest affordable level below 5 of the six.
// It repeats until nothing the policy wants is affordable. Upgrades are bought on the legacy
// screen (LegacyButton, "Upgrade <n>", dragging UpgradeScroll when a row is out of view), whose
// close (LegacyCloseButton) reloads the scene so they apply; a cat in the shop (ShopButton, the
// carousel's ShopNextButton until it points at the cat, ShopBuyButton, ShopChooseButton).
#include <optional>

#include "app/drivers/PointerDriver.h"

namespace app {

class BotShopping {
 public:
  struct Purchase {
    enum Kind { Upgrade, Cat } kind;
    int index;  // upgrade row (0-based) or cat
  };
  // The policy's next purchase for the stored state; none when nothing it wants is affordable.
  static std::optional<Purchase> Next();

  // On the waiting screen, before the start is pressed: true while shopping goes on (the bot
  // then presses nothing else). `driver` makes the presses.
  bool Step(PointerDriver& driver);

 private:
  bool Press(PointerDriver& driver, const char* name);
  bool BuyUpgrade(PointerDriver& driver, int row, bool legacyOpen, bool shopOpen);
  bool BuyCat(PointerDriver& driver, int cat, bool legacyOpen, bool shopOpen);
  // Closes whatever screen is open; false when none is.
  bool CloseScreens(PointerDriver& driver, bool legacyOpen, bool shopOpen);

  const void* scene_ = nullptr;  // the waiting screen being shopped at
  int wait_ = 0;                 // frames to let a press take effect (a glide, a reload)
  int misses_ = 0;               // steps in a row that found nothing to press
  bool gaveUp_ = false;          // a screen that would not take presses: start the run anyway
};

}  // namespace app
