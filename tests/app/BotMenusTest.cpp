// The bot's menus on the real scene, through the pointer a person uses.
#include <gtest/gtest.h>

#include "app/drivers/BotMenus.h"
#include "game/core/DialogManager.h"
#include "game/core/TimeManager.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/levels/LevelManager.h"
#include "game/relics/Dialog_Relic.h"
#include "game/relics/Relic.h"
#include "game/relics/RelicManager.h"
#include "game/weapons/Weapon.h"
#include "tests/support/QuietField.h"

namespace {

class BotMenusTest : public testing_support::QuietField {};

// A relic touched in the frame a level-up came (or a chest opened): the reveal and the weapon
// choice show together. The bot closes the reveal and then takes a card, the game staying paused
// in between; a four-hour bot soak once played on under an open choice at level 96 here.
TEST_F(BotMenusTest, ARelicRevealOverAWeaponChoiceIsClosedThenACardTaken) {
  game::DialogManager& hub = game::DialogManager::Instance();
  for (const bool chest : {false, true}) {
    SCOPED_TRACE(chest ? "a chest's offer" : "a level-up's offers");
    game::RelicManager::Instance().SpawnRelic({3, 0});
    if (chest) {
      std::vector<engine::Ref<game::Weapon>> offer;
      offer.emplace_back(scene().FindAll<game::Weapon>().front());
      hub.Dialog_TreasureChest->Popup(nullptr, offer);
    } else {
      game::LevelManager::Instance().LevelUp();
    }
    hub.Dialog_Relic->Popup(game::RelicManager::Instance().relic->Object());
    ASSERT_TRUE(hub.Dialog_TreasureChest->IsOpen() && hub.Dialog_Relic->IsShown());

    app::BotMenus menus;
    for (int frame = 0; frame < 300 && game::TimeManager::IsPaused(); ++frame) {
      menus.BeforeFrame(scene());
      Frames(1);
    }
    EXPECT_FALSE(hub.Dialog_TreasureChest->IsOpen());
    EXPECT_FALSE(hub.Dialog_Relic->IsShown());
    EXPECT_FALSE(game::TimeManager::IsPaused());
  }
}

}  // namespace
