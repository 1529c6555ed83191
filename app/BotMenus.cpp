#include "app/BotMenus.h"

#include <vector>

#include "app/OfferPolicy.h"
#include "app/UiTargets.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/DialogManager.h"
#include "game/core/TimeManager.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/meta/Dialog_Legacy.h"
#include "game/meta/Dialog_Result.h"
#include "game/meta/Dialog_Shop.h"
#include "game/relics/Dialog_Relic.h"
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
  if (!game::TimeManager::IsPaused()) return;
  // On the waiting screen the balance is spent first, then the run starts.
  if (game::DialogManager::HasInstance()) {
    const game::DialogManager& hub = game::DialogManager::Instance();
    const bool waiting = hub.WaitGame && hub.WaitGame->ActiveSelf();
    const bool shopping = (hub.Dialog_Legacy && hub.Dialog_Legacy->IsShown()) ||
                          (hub.Dialog_Shop && hub.Dialog_Shop->IsShown());
    if ((waiting || shopping) && shopping_.Step(driver_)) return;
  }
  if (Press(kStartButton)) return;
  if (!game::DialogManager::HasInstance()) return;
  // The program ends at the last result it was asked for, so a result the bot sees is one
  // before another run.
  if (const game::Dialog_Result* result = game::DialogManager::Instance().Dialog_Result.Get();
      result && result->IsShown()) {
    Press(kResultClose);
    return;
  }
  if (const game::Dialog_Relic* reveal = game::DialogManager::Instance().Dialog_Relic.Get();
      reveal && reveal->IsShown()) {
    Press(kRelicClose);
    return;
  }
  game::Dialog_TreasureChest* choice = game::DialogManager::Instance().Dialog_TreasureChest.Get();
  if (!choice || !choice->IsOpen()) return;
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
