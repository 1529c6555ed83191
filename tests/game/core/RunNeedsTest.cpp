// Scene data that would leave a player stuck is refused as it loads: the real scenes, each edited
// as a designer might break them, and edits that leave a way on, which still load.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Files.h"
#include "tests/support/TestWorld.h"

namespace {

// The match is plain text, spaces included, so reformatting a scene file can break an edit even
// when its data stays the same.
struct Edit {
  std::string from, to;  // `from` occurs exactly once in the scene's file
};

// One broken or still playable variant of a scene. The edits are applied in order, each to the
// text the one before it left, and together they make a single load.
struct Case {
  const char* what;
  // Serves both as the file's name without its extension and as the name that the load's error
  // begins with.
  const char* scene;
  std::vector<Edit> edits;
  const char* refusal;  // a fragment of the load's error; null: it loads
};

// The buttons' bindings, as the main scene writes them.
const std::string kChoice =
    R"({"target": {"object": "Canvas/Dialog_TreasureChest"}, "kind": "Dialog_TreasureChest", )";
// Both prefixes stop right after the kind, so a case only adds the method and its argument. They
// must match the scene file character for character, and must stand above kCases, which is built
// from them when the program starts.
const std::string kHub = R"({"target": {"object": "DialogManager"}, "kind": "DialogManager", )";

// Most refused cases swap a binding for another valid one or switch an object off, so the text
// stays well formed and the load fails for the lost way on alone. In "two cards for one offer",
// the card bound to TakeWeapon with 1 is changed to 2: two cards then take offer 2 and none takes
// offer 1, which is the offer the error names. The shop needs two edits because either Close or
// ShopCancel is enough to leave it; with only Close gone, a later case expects the scene to load.
const Case kCases[] = {
    {"start unbound",
     "MainScene",
     {{kHub + R"("method": "StartGame"})", kHub + R"("method": "SetUI"})"}},
     R"(no button in "Canvas/WaitGame" is bound to DialogManager.StartGame: no run could start)"},
    {"hub inactive",
     "MainScene",
     {{R"({"name": "DialogManager", )", R"({"name": "DialogManager", "active": false, )"}},
     "no active object has a DialogManager: no run could start"},
    {"help page without its way back",
     "MainScene",
     {{kHub + R"("method": "GoToPage", "arg": 0})", kHub + R"("method": "GoToPage", "arg": 1})"}},
     R"(no button in "Canvas/WaitGame/Help" is bound to DialogManager.GoToPage with 0: that page )"},
    {"help button to a page there is not",
     "MainScene",
     {{kHub + R"("method": "GoToPage", "arg": 1})", kHub + R"("method": "GoToPage", "arg": 5})"}},
     R"("Canvas/WaitGame/Home/HelpButton" is bound to DialogManager.GoToPage with 5, a page the hub does not have (2 pages): it would hide the start button for good)"},
    {"no level manager in play",
     "MainScene",
     {{R"({"name": "LevelManager", )", R"({"name": "LevelManager", "active": false, )"}},
     "no active object has a LevelManager: the first weapon choice would offer nothing to take"},
    {"a disabled level manager never gathers the scene's weapons",
     "MainScene",
     {{R"({"kind": "LevelManager", )", R"({"kind": "LevelManager", "enabled": false, )"}},
     R"(object "LevelManager", behaviour LevelManager, field "allWeapons": empty, and the LevelManager is disabled)"},
    {"passive items only",
     "MainScene",
     {{R"("ChestPageNum": 3)",
       R"("ChestPageNum": 3, "allWeapons": [{"object": "Weapons/Heart"}, {"object": "Weapons/Magnet"}])"}},
     R"(field "allWeapons": no firing weapon to offer)"},
    {"no hero's inventory",
     "MainScene",
     {{R"({"kind": "PlayerWeapons", "fields": {"GiantSwordHolder": {"object": "Weapon"}}},)", ""}},
     "no active object has a PlayerWeapons: a weapon taken would reach no hero"},
    // The parts a behaviour is wired to are named when the data leaves them out.
    {"giant swords with nowhere to go",
     "MainScene",
     {{R"({"kind": "PlayerWeapons", "fields": {"GiantSwordHolder": {"object": "Weapon"}}},)",
       R"({"kind": "PlayerWeapons"},)"}},
     R"(object "Player", behaviour PlayerWeapons, field "GiantSwordHolder": not set)"},
    {"a weapon row with no place for its icons",
     "MainScene",
     {{R"(, "Content": {"object": "Canvas/WeaponContent"})", ""}},
     R"(object "Canvas/UI_Weapon", behaviour UI_Weapon, field "Content": not set)"},
    {"foes with no holder",
     "MainScene",
     {{R"("Enemies": {"object": "Enemies"}, )", R"("Enemies": null, )"}},
     R"(object "EnemySpawnManager", behaviour EnemySpawnManager, field "Enemies": not set)"},
    {"no weapon choice",
     "MainScene",
     {{R"("Dialog_TreasureChest": {"object": "Canvas/Dialog_TreasureChest"}, )", ""}},
     R"(object "DialogManager", behaviour DialogManager, field "Dialog_TreasureChest": not set)"},
    {"two cards for one offer",
     "MainScene",
     {{kChoice + R"("method": "TakeWeapon", "arg": 1})",
       kChoice + R"("method": "TakeWeapon", "arg": 2})"}},
     R"(is bound to Dialog_TreasureChest.TakeWeapon with 1: offer 1 of a level-up could never be taken)"},
    {"a card that takes no press",
     "MainScene",
     {{R"({"kind": "Button", "fields": {"OnClick": [)" + kChoice +
           R"("method": "TakeWeapon", "arg": 2}])",
       R"({"kind": "Button", "fields": {"Interactable": false, "OnClick": [)" + kChoice +
           R"("method": "TakeWeapon", "arg": 2}])"}},
     R"(("Canvas/Dialog_TreasureChest/LevelUpPage/Panel/Offers/LevelUpOffer2" is, but it is not interactable))"},
    {"the chest's card hidden",
     "MainScene",
     {{R"({"name": "ChestOffer", )", R"({"name": "ChestOffer", "active": false, )"}},
     R"(("Canvas/Dialog_TreasureChest/ChestPage/Panel/Offers/ChestOffer" is, but it is inactive): a chest's offer could never be taken)"},
    {"the result cannot close",
     "MainScene",
     {{kHub + R"("method": "CloseResult"})", kHub + R"("method": "SetUI"})"}},
     R"(no button in "Canvas/Dialog_Result" is bound to DialogManager.CloseResult or Dialog_Result.Close: the result could never be closed)"},
    {"no result",
     "MainScene",
     {{R"("Dialog_Result": {"object": "Canvas/Dialog_Result"}, )", ""}},
     R"(field "Dialog_Result": not set: a run would end with no result, and the next could never start)"},
    {"the relic reveal cannot close",
     "MainScene",
     {{R"("kind": "Dialog_Relic", "method": "Close")",
       R"("kind": "Dialog_Relic", "method": "GoToPage", "arg": 0)"}},
     "no button in \"Canvas/Dialog_Relic\" is bound to Dialog_Relic.Close"},
    {"the pause screen cannot resume",
     "MainScene",
     {{R"({"name": "ResumeButton", )", R"({"name": "ResumeButton", "active": false, )"}},
     "the pause screen could never be closed"},
    {"the pause screen cannot leave",
     "MainScene",
     {{R"("kind": "Dialog_Pause", "method": "Home")",
       R"("kind": "Dialog_Pause", "method": "Close")"}},
     "is bound to Dialog_Pause.Home: the pause screen could never leave the run"},
    {"the legacy screen cannot close",
     "MainScene",
     {{R"("kind": "Dialog_Legacy", "method": "Close")",
       R"("kind": "Dialog_Legacy", "method": "GoToPage", "arg": 0)"}},
     "the legacy screen could never be closed"},
    {"the shop cannot close",
     "MainScene",
     {{R"("kind": "Dialog_Shop", "method": "Close")",
       R"("kind": "Dialog_Shop", "method": "GoToPage", "arg": 0)"},
      {R"("kind": "Dialog_Shop", "method": "ShopCancel")",
       R"("kind": "Dialog_Shop", "method": "GoToPage", "arg": 0)"}},
     "is bound to Dialog_Shop.Close or Dialog_Shop.ShopCancel: the shop could never be closed"},
    {"the relay never reloads",
     "DummyScene",
     {{R"({"kind": "DummySceneReloader"})", R"({"kind": "DummySceneReloader", "enabled": false})"}},
     "no active object has an enabled DummySceneReloader"},
    // A way on is left, or what lost its way out can no longer open.
    {"the legacy button shows the advertisement instead",
     "MainScene",
     {{kHub + R"("method": "DoDialog_Popup"})",
       R"({"target": {"object": "AdmobManager"}, "kind": "AdmobManager", "method": "ShowRewardAd"})"}},
     nullptr},
    {"the shop is left by cancelling only",
     "MainScene",
     {{R"("kind": "Dialog_Shop", "method": "Close")",
       R"("kind": "Dialog_Shop", "method": "GoToPage", "arg": 0)"}},
     nullptr},
    {"the pause screen resumes through its toggle",
     "MainScene",
     {{R"("kind": "Dialog_Pause", "method": "Close")",
       R"("kind": "Dialog_Pause", "method": "Toggle")"}},
     nullptr},
};

// Adds nothing to the base class; it gives these tests a suite name of their own.
class RunNeedsTest : public testing_support::TestWorld {};

TEST_F(RunNeedsTest, SceneDataThatWouldStrandAPlayerIsRefusedAsItLoads) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string text;
    // The file is read again for each case, so edits never pile up from one case to the next. The
    // macro has to be a string literal, since it is joined to the one beside it.
    ASSERT_TRUE(engine::ReadTextFile(
        std::string(PAWSTORM_ASSETS_DIR "/scenes/") + c.scene + ".json", text));
    for (const Edit& e : c.edits) {
      const size_t at = text.find(e.from);
      // A missing match would leave the scene unbroken and the case would test nothing. In the
      // test body an ASSERT ends the whole test, so the cases after this one do not run.
      ASSERT_NE(at, std::string::npos) << "the edit no longer matches: " << e.from;
      // Searching from one character past the first match also finds a copy that overlaps it. With
      // two matches only the first would be edited, and the other could keep the way on open.
      ASSERT_EQ(text.find(e.from, at + 1), std::string::npos) << "matched twice: " << e.from;
      text.replace(at, e.from.size(), e.to);
    }
    std::string error;
    // Loads the edited text from memory; the scene file itself is left as it was.
    const bool loaded = engine_.LoadSceneFromText(c.scene, text, error);
    // A null refusal marks a scene that must still load. The loop moves on here because the checks
    // below need a fragment to search for, and a null pointer cannot be searched for.
    if (!c.refusal) {
      EXPECT_TRUE(loaded) << error;
      continue;
    }
    EXPECT_FALSE(loaded);
    // rfind with position 0 can match only at the very start, so this asks whether the error
    // begins with the scene's name, as in "MainScene (text): ".
    EXPECT_EQ(error.rfind(std::string(c.scene) + " (text): ", 0), 0u) << error;
    // The fragment may stand anywhere in the error, so a case can quote just the part that tells
    // its refusal from the others. Checking it also catches a load that fails for some unrelated
    // reason.
    EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
  }
}

}  // namespace
