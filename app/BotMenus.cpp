#include "app/BotMenus.h"

#include <vector>

#include "app/OfferPolicy.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/DialogManager.h"
#include "game/core/TimeManager.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/Weapon.h"

namespace app {
namespace {

bool Press(engine::Scene& scene, const char* name) {
  engine::SceneObject* object = scene.Find(name);
  engine::Button* button = object ? object->GetBehaviour<engine::Button>() : nullptr;
  if (!button || !button->interactable) return false;
  button->Click();
  return true;
}

int FiringWeaponsOwned() {
  if (!game::PlayerWeapons::HasInstance()) return 0;
  int owned = 0;
  for (const auto& ref : game::PlayerWeapons::Instance().EquippedWeapons)
    if (const game::Weapon* w = ref.Get(); w && w->IsFiring()) ++owned;
  return owned;
}

}  // namespace

void BotMenus::AfterFrame(engine::Scene& scene) {
  // The waiting screen pauses the game before its first frame; a start button seen before that
  // belongs to a scene that has not run yet.
  if (game::TimeManager::IsPaused()) Press(scene, kStartButton);
  if (!game::DialogManager::HasInstance()) return;
  game::Dialog_TreasureChest* choice = game::DialogManager::Instance().Dialog_TreasureChest.Get();
  if (!choice || !choice->IsOpen()) return;
  const bool chest = choice->activePage == game::Dialog_TreasureChest::kChestPage;
  const size_t rows = chest ? 1 : std::size(kLevelUpOffers);
  std::vector<Offer> offers;
  for (size_t i = 0; i < rows && i < choice->wList.size(); ++i) {
    const game::Weapon* w = choice->wList[i].Get();
    offers.push_back({w ? w->IsFiring() : true, w ? w->Level : 0});
  }
  const int pick = ChooseOffer(offers, FiringWeaponsOwned());
  Press(scene, chest ? kChestOffer : kLevelUpOffers[pick]);
}

}  // namespace app
