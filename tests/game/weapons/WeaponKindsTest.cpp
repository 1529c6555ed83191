// The weapon kinds and the main scene's weapon records: the shipped data agrees with the kinds
// field by field, and a record edited to contradict its kind is refused as the scene loads, with
// a line naming the record, the field and what the kind has.
#include "game/weapons/WeaponKinds.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "tests/support/TestWorld.h"

namespace {

using game::WeaponKind;
using nlohmann::json;

// A failed read only marks the test failed and goes on to the parse.
json ReadAsset(const std::string& file) {
  std::string text;
  EXPECT_TRUE(engine::ReadTextFile(std::string(PAWSTORM_ASSETS_DIR "/") + file, text)) << file;
  // The null callback and the false turn exceptions off, so malformed text comes back as a
  // discarded value, which the record test checks for before it reads the scene.
  return json::parse(text, nullptr, false);
}

// Every behaviour of `kind` in the scene data, with the path of its object.
void FindBehaviours(const json& objects, const std::string& kind, const std::string& parent,
                    std::vector<std::pair<std::string, json>>& out) {
  // Walks depth first, listing an object's own behaviours before those of its children. The
  // top-level call passes an empty parent, so a root gets no leading slash: "Weapons" and its
  // child "Helix" give "Weapons/Helix", the form the load errors use too.
  for (const json& o : objects) {
    const std::string path =
        parent.empty() ? o.value("name", "") : parent + "/" + o.value("name", "");
    // value() hands back a copy, or the empty array when the key is absent, so objects without
    // behaviours are passed over; the same default ends the recursion at objects without children.
    for (const json& b : o.value("behaviours", json::array()))
      if (b.value("kind", "") == kind) out.emplace_back(path, b.value("fields", json::object()));
    FindBehaviours(o.value("children", json::array()), kind, path, out);
  }
}

// Read from the data itself, not through the loader, so the check under test cannot hide a
// record that disagrees.
TEST(WeaponKindsTest, EveryWeaponRecordOfTheMainSceneIsItsKind) {
  const json scene = ReadAsset("scenes/MainScene.json");
  ASSERT_FALSE(scene.is_discarded());
  std::vector<std::pair<std::string, json>> records, pools;
  FindBehaviours(scene["objects"], "Weapon", "", records);
  FindBehaviours(scene["objects"], "ObjectPoolManager", "", pools);
  ASSERT_EQ(pools.size(), 1u);
  // A reference into pools, which must stay unchanged while it is used. Were the key absent, this
  // lookup would insert a null of size 0, and the range check on entry below would stop the test.
  const json& objectInfo = pools[0].second["objectInfo"];

  // Records per kind name. The loop proves that each record has a kind; the count at the end
  // proves the reverse, since a kind without a record reads as 0 and a doubled one as 2.
  std::map<std::string, int> seen;
  for (const auto& [path, fields] : records) {
    SCOPED_TRACE(path);
    const std::string name = fields.value("Name", "");
    const WeaponKind* kind = game::WeaponKindNamed(name);
    ASSERT_NE(kind, nullptr) << name;
    seen[name] += 1;
    EXPECT_EQ(fields.value("KoreanName", ""), kind->koreanName);
    // A record that leaves targetting out counts as NEAREST, so it has to belong to a kind that
    // fires.
    const bool passive = fields.value("targetting", "NEAREST") == "PASSIVE";
    EXPECT_EQ(!passive, kind->Fires());
    // Scale, templates and pool are compared for firing kinds only.
    if (!kind->Fires()) continue;
    EXPECT_EQ(fields.value("Scale", 1.0f), kind->baseScale);
    const json& templates = fields.value("ProjectileTemplates", json::array());
    // With no templates the loop below would pass without comparing anything.
    ASSERT_FALSE(templates.empty());
    for (const json& t : templates) {
      const std::string file = t.value("template", "");
      EXPECT_EQ(file, kind->TemplateName());
      const json scale = ReadAsset("templates/" + file + ".json").value("scale", json::array());
      ASSERT_EQ(scale.size(), 2u) << file;
      EXPECT_EQ(scale[0].get<float>(), kind->baseScale) << file;
      EXPECT_EQ(scale[1].get<float>(), kind->baseScale) << file;
    }
    const int entry = game::ObjectPoolManager::InfoIndexOf(kind->queue);
    // Both bounds are checked before indexing, because operator[] on a const json array does no
    // range check of its own; the sign goes first, as a negative entry would turn huge in the
    // cast.
    ASSERT_GE(entry, 0);
    ASSERT_LT(static_cast<size_t>(entry), objectInfo.size());
    EXPECT_EQ(objectInfo[static_cast<size_t>(entry)]["goTemplate"].value("template", ""),
              kind->TemplateName());
  }
  for (const WeaponKind& kind : game::WeaponKinds())
    EXPECT_EQ(seen[kind.name], 1) << kind.name << ": one record of each kind";
}

struct Edit {
  std::string from, to;  // `from` occurs exactly once in the main scene's file
};

struct Case {
  const char* what;
  Edit edit;
  const char* refusal;  // a fragment of the load's error; null: it loads
};

// Each edit must match the scene file character for character, spacing and key order included, so
// reformatting that file breaks these cases. Raw strings keep the JSON quotes unescaped. A record
// renamed to another real kind passes the name check and is caught by its display name: the
// Boomerang renamed "Helix" still carries "부메랑".
const Case kCases[] = {
    {"a scale the legacy step would overwrite",
     {R"("Damage": 38, "Scale": 0.4)", R"("Damage": 38, "Scale": 0.6)"},
     R"(object "Weapons/Helix", behaviour Weapon, field "Scale": 0.6, but the Helix's level-0 scale is 0.4: the legacy upgrades set its Scale from 0.4 as the scene loads, so 0.6 would never act)"},
    {"a name no kind has",
     {R"("Name": "Coin")", R"("Name": "Coins")"},
     R"(object "Weapons/Coin", behaviour Weapon, field "Name": "Coins" is no weapon kind's name (Sword, Spinner, Helix, Boomerang, Blaze, Coin, PixelMissile, Heart, Damage, Critical, Magnet, Projectile))"},
    {"a record named after another weapon",
     {R"("Name": "Boomerang")", R"("Name": "Helix")"},
     R"(object "Weapons/Boomerang", behaviour Weapon, field "KoreanName": "부메랑", but the Helix is called "나선냥", the name its legacy upgrades give it)"},
    {"a display name its upgrades do not use",
     {R"("KoreanName": "냥칼")", R"("KoreanName": "칼")"},
     R"(object "Weapons/Sword", behaviour Weapon, field "KoreanName": "칼", but the Sword is called "냥칼")"},
    {"a passive item's display name",
     {R"("KoreanName": "방울 자석")", R"("KoreanName": "자석")"},
     R"(object "Weapons/Magnet", behaviour Weapon, field "KoreanName": "자석", but the Magnet is called "방울 자석")"},
    {"a firing weapon made passive",
     {R"("targetting": "NEAREST", "Damage": 44)", R"("targetting": "PASSIVE", "Damage": 44)"},
     R"(object "Weapons/Spinner", behaviour Weapon, field "targetting": PASSIVE, but the Spinner is a firing weapon: it would never fire)"},
    {"a passive item made to fire",
     {R"("KoreanName": "튼튼한 심장", "targetting": "PASSIVE")",
      R"("KoreanName": "튼튼한 심장", "targetting": "NEAREST")"},
     R"(object "Weapons/Heart", behaviour Weapon, field "targetting": NEAREST, but the Heart is a passive item: it has no projectiles to fire)"},
    {"another weapon's projectile template",
     {R"("ProjectileTemplates": [{"template": "Coin"}])",
      R"("ProjectileTemplates": [{"template": "Blaze"}])"},
     R"(object "Weapons/Coin", behaviour Weapon, field "ProjectileTemplates": item 0: "Blaze", but the Coin's projectiles are "Coin": they would go back to another weapon's pool)"},
    {"a pool of another weapon's projectiles",
     {R"({"goTemplate": {"template": "Sword"}, "count": 40)",
      R"({"goTemplate": {"template": "Coin"}, "count": 40)"},
     R"(object "ObjectPoolManager", behaviour ObjectPoolManager, field "objectInfo": item 5: "Coin", but that entry is the Sword's pool: its volleys would fire other projectiles)"},
    // What the kinds leave to the scene may change.
    {"a stronger Helix",
     {R"("Damage": 38, "Scale": 0.4)", R"("Damage": 45, "Scale": 0.4)"},
     nullptr},
};

// Adds nothing to TestWorld, but gives these tests a suite name of their own: GoogleTest does not
// allow TEST and TEST_F to share one.
class WeaponKindsSceneTest : public testing_support::TestWorld {};

TEST_F(WeaponKindsSceneTest, AMainSceneRecordThatContradictsItsKindIsRefused) {
  std::string shipped;
  ASSERT_TRUE(engine::ReadTextFile(PAWSTORM_ASSETS_DIR "/scenes/MainScene.json", shipped));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that edits never pile up and a refusal stems from one change
    // alone.
    std::string text = shipped;
    const size_t at = text.find(c.edit.from);
    ASSERT_NE(at, std::string::npos) << "the edit no longer matches: " << c.edit.from;
    // Searching again from one past the first match shows that the edit touches a single record; a
    // second match would leave it unclear which one was meant.
    ASSERT_EQ(text.find(c.edit.from, at + 1), std::string::npos) << "matched twice";
    text.replace(at, c.edit.from.size(), c.edit.to);
    std::string error;
    const bool loaded = engine_.LoadSceneFromText("MainScene", text, error);
    if (!c.refusal) {
      EXPECT_TRUE(loaded) << error;
      continue;
    }
    EXPECT_FALSE(loaded);
    // The refusal has to follow the scene's label directly, while other text may stand before or
    // after the pair.
    EXPECT_NE(error.find(std::string("MainScene (text): ") + c.refusal), std::string::npos)
        << error;
  }
}

}  // namespace
