#pragma once
// What a run needs to go on, checked as its scenes load: scene data that would leave a player
// stuck with no error (three blank cards that can never be taken, a result that can never be
// closed) is refused at start instead, like any other fault of the data, with one line naming
// what is missing ("cannot start: <file>: <what>: <what it would do>").
//
// The main scene must hold:
//   - weapon records that agree with their kinds, and each firing kind's pool entry cloning its
//     projectile (WeaponRecordsAgree, game/weapons/WeaponKinds.h);
//   - a DialogManager, and a button on the waiting screen bound to its StartGame;
//   - the services behind the first weapon choice: a LevelManager with a firing weapon to offer
//     (passive items are offered only once a weapon is owned) and a PlayerWeapons;
//   (the services on objects active in the data: a scene search finds no other, and a service
//   found nowhere is made blank on demand)
//   - the hub's Dialog_TreasureChest with its two pages: on the level-up page a button bound to
//     TakeWeapon with each offer 0 .. ChestPageNum - 1, on the chest page one with offer 0;
//   - the hub's Dialog_Result, with a button bound to DialogManager.CloseResult or to the
//     result's Close (closing it starts the next run);
//   - for each dialog that can open (the hub's, and those a button opens: the pause screen by
//     Toggle, the legacy screen and the shop by Popup): a way out, shown with the dialog. The
//     relic reveal: Close; the pause screen: Close or Toggle (resume) and Home; the legacy
//     screen: Close; the shop: Close (choose) or ShopCancel;
//   - for every page of the waiting screen a button opens (DialogManager.GoToPage) other than
//     the one the start button is on: that page exists and has a button back to the start
//     button's page.
// The relay scene must hold an active DummySceneReloader, which loads the next run.
//
// A button counts where a person could press it whenever what it serves shows: inside the
// dialog or page, on a canvas, its Button enabled and interactable, and every object above it
// active in the data but for those the code shows as the dialog opens (the dialog's object, the
// page it opens on; a page it does not open on hides the button). A button bound right but
// shown wrong is named in the line.
#include <string>

#include "engine/scene/SceneLoader.h"

namespace game {

bool MainSceneCanGoOn(const engine::LoadedScene& scene, std::string& why);
bool RelaySceneStartsTheNextRun(const engine::LoadedScene& scene, std::string& why);

// Sets both as the engine's checks of the two scenes (SceneLoader::SetSceneCheck).
void RegisterRunNeeds();

}  // namespace game
