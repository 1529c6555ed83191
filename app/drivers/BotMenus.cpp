#include "app/drivers/BotMenus.h"

#include <vector>

#include "app/drivers/OfferPolicy.h"
#include "app/drivers/UiTargets.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/DialogManager.h"
#include "game/core/GameHolds.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/Weapon.h"

namespace app {
namespace {

int FiringWeaponsOwned() {
  if (!game::PlayerWeapons::HasInstance()) return 0;
  int owned = 0;
  for (const auto& ref : game::PlayerWeapons::Instance().EquippedWeapons)
    if (const game::Weapon* w = ref.Get(); w && w->IsFiring()) ++owned;
  return owned;
}

}  // namespace

bool BotMenus::Press(const char* name) {
  engine::Vec2 at;
  if (!PressPoint(name, at)) return false;  // hidden, covered or not pressable yet
  driver_.Click(at);
  return true;
}

void BotMenus::BeforeFrame(engine::Scene&) {
  if (!driver_.Busy()) Choose();
  driver_.BeforeFrame();
}

void BotMenus::Choose() {
  // Buttons are looked up by name (a walk of the scene) only while a menu holds the game.
  using game::GameHolds, game::Holder;
  if (!GameHolds::IsHeld()) return;
  // On the waiting screen the balance is spent first, then the run starts (the holds of a scene
  // being left stay until the next one starts: the relay scene between runs has no hub).
  const bool hub = game::DialogManager::HasInstance();
  if (hub && (GameHolds::Holds(Holder::WaitingScreen) || GameHolds::Holds(Holder::Legacy) ||
              GameHolds::Holds(Holder::Shop)))
    if (shopping_.Step(driver_)) return;
  if (Press(kStartButton)) return;
  if (!hub) return;
  // The program ends at the last result it was asked for, so a result the bot sees is one
  // before another run.
  if (GameHolds::Holds(Holder::Result)) {
    Press(kResultClose);
    return;
  }
  if (GameHolds::Holds(Holder::RelicReveal)) {
    Press(kRelicClose);
    return;
  }
  if (!GameHolds::Holds(Holder::WeaponChoice)) return;
  const game::Dialog_TreasureChest* choice =
      game::DialogManager::Instance().Dialog_TreasureChest.Get();
  if (!choice) return;
  const bool chest = choice->activePage == game::Dialog_TreasureChest::kChestPage;
  const size_t rows = chest ? 1 : std::size(kLevelUpOffers);
  std::vector<Offer> offers;
  for (size_t i = 0; i < rows && i < choice->wList.size(); ++i) {
    const game::Weapon* w = choice->wList[i].Get();
    offers.push_back({w ? w->IsFiring() : true, w ? w->Level : 0,
                      w ? std::string_view(w->Name) : std::string_view()});
  }
  const int pick = ChooseOffer(offers, FiringWeaponsOwned());
  Press(chest ? kChestOffer : kLevelUpOffers[pick]);
}

}  // namespace app
