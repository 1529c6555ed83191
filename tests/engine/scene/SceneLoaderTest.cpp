// Scene data: fields filled by name, templates, and all-or-nothing loading with clear errors.
#include <gtest/gtest.h>

#include "engine/scene/SceneLoader.h"
#include "tests/support/TestWorld.h"

namespace {

// Its fields span numbers, a flag, text, a list, a vector and references to an object or to
// another Probe, so a test can aim a good or bad value at a field of the matching type.
class Probe : public engine::Behaviour {
 public:
  // The strings are the names the JSON data must use. Range, ClonedOnStart and the like apply to
  // the field named just before them: Size is held to 1..100 while Count takes any int, and only
  // Spawns is followed when the loader looks for cloning loops.
  static void Describe(engine::KindBuilder<Probe>& k) {
    k.Field("Count", &Probe::Count)
        .Field("Size", &Probe::Size)
        .Range(1, 100)
        .Field("Speed", &Probe::Speed)
        .Field("On", &Probe::On)
        .Field("Label", &Probe::Label)
        .Field("Labels", &Probe::Labels)
        .Field("Offset", &Probe::Offset)
        .Field("Self", &Probe::Self)
        .Field("Part", &Probe::Part)
        .Field("Peer", &Probe::Peer)
        .Field("Template", &Probe::Template)
        .Field("Spawns", &Probe::Spawns)
        .ClonedOnStart()
        .Method("Bump", &Probe::Bump)
        .Method("Add", &Probe::Add);
  }
  // Without a Range of its own, it is held to what an int can store: 1099511627776 is refused,
  // -2147483648 loads.
  int Count = 0;
  // Starts at the low end of its Range, so a Probe whose data leaves Size out still holds a value
  // the range allows.
  int Size = 1;
  float Speed = 0;
  bool On = false;
  std::string Label;
  std::vector<std::string> Labels;
  engine::Vec3 Offset;
  // Template is an ordinary object reference: the data may name a template file with "template" or
  // an object of the scene with "object". Self may point at the object that holds it, as that
  // alone clones nothing.
  engine::Ref<engine::SceneObject> Self, Part, Template;
  // The data names an object, and the loader looks up the Probe on it. An object without a Probe
  // is an error, not an empty reference.
  engine::Ref<Probe> Peer;
  std::vector<engine::Ref<engine::SceneObject>> Spawns;  // cloned as it starts (it never is here)
  void Bump() { ++Count; }
  void Add(int n) { Count += n; }
};

// A behaviour wired to parts of its scene: it cannot work without them.
class Wired : public engine::Behaviour {
 public:
  // Required follows each field separately. A field left out, a null reference and an empty list
  // are all reported as "not set".
  static void Describe(engine::KindBuilder<Wired>& k) {
    k.Field("Part", &Wired::Part).Required().Field("Parts", &Wired::Parts).Required();
  }
  engine::Ref<engine::SceneObject> Part;
  std::vector<engine::Ref<engine::SceneObject>> Parts;
};

class SceneLoaderTest : public testing_support::TestWorld {
 protected:
  // Templates named in the tests, such as "Probe" and "Broken", are read from this asset folder.
  // gtest builds the fixture anew for each test while the registry is global, so both kinds are
  // registered again under the same names every time.
  SceneLoaderTest() : TestWorld(PAWSTORM_FIXTURES_DIR "/assets") {
    engine::KindRegistry::Global().Register<Probe>("Probe");
    engine::KindRegistry::Global().Register<Wired>("Wired");
  }
  // The fixed name "S" shows up in errors as "S (text)", and it is also the name a scene check has
  // to be set for.
  bool LoadText(std::string_view text, std::string& error) {
    return engine_.LoadSceneFromText("S", text, error);
  }
};

TEST_F(SceneLoaderTest, FillsFieldsOfEveryTypeAndResolvesReferences) {
  std::string error;
  // Hero comes before Ring in the data yet refers to Ring/Inner, so the loader cannot count on a
  // target existing at the moment it reads the field that names it.
  ASSERT_TRUE(LoadText(R"({"name": "S", "objects": [
    {"name": "Hero", "tag": "Player", "position": [1, 2], "scale": [2, 2],
     "behaviours": [{"kind": "Probe", "fields": {
        "Count": 4, "Speed": 2.5, "On": true, "Label": "고양이", "Offset": [1, 2, 3],
        "Peer": {"object": "Ring/Inner"}, "Template": {"template": "Probe"}}}]},
    {"name": "Ring", "children": [{"name": "Inner", "behaviours": [{"kind": "Probe"}]}]}
  ]})",
                       error))
      << error;
  auto* hero = scene().Find("Hero");
  ASSERT_NE(hero, nullptr);
  auto* p = hero->GetBehaviour<Probe>();
  EXPECT_EQ(hero->Tag(), "Player");
  // The data gives only two numbers, [2, 2]; the third part of a scale stays 1, not 0.
  EXPECT_EQ(hero->LocalScale(), (engine::Vec3{2, 2, 1}));
  EXPECT_EQ(p->Count, 4);
  EXPECT_FLOAT_EQ(p->Speed, 2.5f);
  EXPECT_TRUE(p->On);
  EXPECT_EQ(p->Label, "고양이");
  EXPECT_EQ(p->Offset, (engine::Vec3{1, 2, 3}));
  // Find is given the bare name of a nested object here, whereas the data had to spell out the
  // path Ring/Inner.
  EXPECT_EQ(p->Peer.Get(), scene().Find("Inner")->GetBehaviour<Probe>());

  // The template: inactive, outside the frame, its own paths relative to its root.
  ASSERT_TRUE(p->Template);
  engine::SceneObject& templ = *p->Template;
  EXPECT_TRUE(templ.IsTemplate());
  EXPECT_EQ(scene().Find("Probe"), nullptr);
  auto* tp = templ.GetBehaviour<Probe>();
  EXPECT_EQ(tp->Self.Get(), &templ);
  EXPECT_EQ(tp->Part.Get(), &templ.Child(0));
  EXPECT_EQ(tp->Labels, (std::vector<std::string>{"a", "b"}));

  // References that point inside the template must be moved over to the copy. If they were copied
  // as they are, the clone's Self and Part would still lead to the template, and changing one
  // clone would reach into the source of all others.
  auto& clone = scene().Clone(templ, {3, 3});
  clone.SetActive(true);
  auto* cp = clone.GetBehaviour<Probe>();
  EXPECT_EQ(cp->Self.Get(), &clone);
  EXPECT_EQ(cp->Part.Get(), &clone.Child(0));
}

TEST_F(SceneLoaderTest, ButtonMethodsAreCalledByName) {
  auto& p = scene().CreateObject("P").AddBehaviour<Probe>();
  const engine::KindInfo& kind = p.Kind();
  // Every method is called the same way, with one argument. Bump takes none, so it gets nullptr;
  // Add gets 5. Count goes from 0 to 1 and then to 6.
  engine::KindRegistry::FindMethod(kind, "Bump")->call(p, nullptr);
  engine::KindRegistry::FindMethod(kind, "Add")->call(p, 5);
  EXPECT_EQ(p.Count, 6);
  // An unknown name gives nullptr, so a caller must test the result before using call.
  EXPECT_EQ(engine::KindRegistry::FindMethod(kind, "Missing"), nullptr);
}

// One row of the table below. Each entry of messageHas must occur somewhere in the error, in any
// order, so wording between the fragments can change without breaking the test; what only labels a
// failure.
struct BadScene {
  const char* what;
  const char* text;
  std::vector<const char*> messageHas;
};

TEST_F(SceneLoaderTest, BadSceneDataNamesFileAndFieldAndLoadsNothing) {
  // Nested objects are reported by path, so B inside A is "A/B". The count 1099511627776 is 2 to
  // the 40th: cut to 32 bits it would become 0 and load as a wrong value without a word. In the
  // case of a child that clones its parent the loop reads A -> A, because copying A copies B,
  // whose Spawns clones A again. In the last case Root leads into the loop but is not part of it,
  // so the message names only A and B.
  const BadScene cases[] = {
      {"does not parse", R"({"name": "S", "objects": [ {"name": "A" ]})", {"S (text)", "parse"}},
      {"unknown kind",
       R"({"name": "S", "objects": [{"name": "A", "behaviours": [{"kind": "Nope"}]}]})",
       {"object \"A\"", "unknown behaviour kind \"Nope\""}},
      {"unknown field",
       R"({"name": "S", "objects": [{"name": "A", "behaviours": [{"kind": "Probe", "fields": {"Cuont": 1}}]}]})",
       {"behaviour Probe", "field \"Cuont\"", "no such field"}},
      {"wrong type",
       R"({"name": "S", "objects": [{"name": "A", "children": [{"name": "B", "behaviours": [{"kind": "Probe", "fields": {"Count": 1.5}}]}]}]})",
       {"object \"A/B\"", "field \"Count\"", "whole number"}},
      {"missing reference",
       R"({"name": "S", "objects": [{"name": "A", "behaviours": [{"kind": "Probe", "fields": {"Part": {"object": "Ghost"}}}]}]})",
       {"field \"Part\"", "no object \"Ghost\""}},
      {"reference to the wrong kind",
       R"({"name": "S", "objects": [{"name": "A", "behaviours": [{"kind": "Probe", "fields": {"Peer": {"object": "B"}}}]}, {"name": "B"}]})",
       {"field \"Peer\"", "no behaviour of that kind"}},
      {"missing template",
       R"({"name": "S", "objects": [{"name": "A", "behaviours": [{"kind": "Probe", "fields": {"Template": {"template": "Ghost"}}}]}]})",
       {"template \"Ghost\" not found"}},
      {"bad template",
       R"({"name": "S", "objects": [{"name": "A", "behaviours": [{"kind": "Probe", "fields": {"Template": {"template": "Broken"}}}]}]})",
       {"Broken.json", "field \"Count\""}},
      {"path in a template name",
       R"({"name": "S", "objects": [{"name": "A", "behaviours": [{"kind": "Probe", "fields": {"Template": {"template": "../scenes/x"}}}]}]})",
       {"not a valid template name"}},
      {"unknown object key",
       R"({"name": "S", "objects": [{"name": "A", "positon": [1, 1]}]})",
       {"unknown key \"positon\""}},
      {"kind twice",
       R"({"name": "S", "objects": [{"name": "A", "behaviours": [{"kind": "Probe"}, {"kind": "Probe"}]}]})",
       {"attached twice"}},
      // Numbers that would crash, hang or wrap later stop the load instead.
      {"float beyond any use",
       R"({"name": "S", "objects": [{"name": "A", "behaviours": [{"kind": "Probe", "fields": {"Speed": 1e308}}]}]})",
       {"object \"A\", behaviour Probe, field \"Speed\"",
        "1e+308 is out of range -1000000..1000000"}},
      {"whole number beyond its type",
       R"({"name": "S", "objects": [{"name": "A", "behaviours": [{"kind": "Probe", "fields": {"Count": 1099511627776}}]}]})",
       {"field \"Count\"", "1099511627776 is out of range -2147483648..2147483647"}},
      {"negative beyond its type",
       R"({"name": "S", "objects": [{"name": "A", "behaviours": [{"kind": "Probe", "fields": {"Count": -9223372036854775808}}]}]})",
       {"field \"Count\"", "out of range -2147483648..2147483647"}},
      {"outside the field's own range",
       R"({"name": "S", "objects": [{"name": "A", "behaviours": [{"kind": "Probe", "fields": {"Size": 100000}}]}]})",
       {"field \"Size\"", "100000 is out of range 1..100"}},
      {"vector part beyond any use",
       R"({"name": "S", "objects": [{"name": "A", "behaviours": [{"kind": "Probe", "fields": {"Offset": [0, -1e300, 0]}}]}]})",
       {"field \"Offset\"", "item 1: -1e+300 is out of range"}},
      {"position beyond any use",
       R"({"name": "S", "objects": [{"name": "A", "position": [1e40, 0]}]})",
       {"object \"A\": position: item 0: 1e+40 is out of range"}},
      {"absurd scale",
       R"({"name": "S", "objects": [{"name": "A", "scale": [1, 100000]}]})",
       {"object \"A\": scale: item 1: 100000 is out of range -1000..1000"}},
      // A part a behaviour is wired to must be named in the data, not left to chance.
      {"a required part left out",
       R"({"name": "S", "objects": [{"name": "A", "behaviours": [{"kind": "Wired"}]}]})",
       {"object \"A\", behaviour Wired, field \"Part\": not set"}},
      {"a required part set to none",
       R"({"name": "S", "objects": [{"name": "A", "children": [{"name": "B", "behaviours": [{"kind": "Wired", "fields": {"Part": null, "Parts": [{"object": "A"}]}}]}]}]})",
       {"object \"A/B\", behaviour Wired, field \"Part\": not set"}},
      {"a required list left empty",
       R"({"name": "S", "objects": [{"name": "A", "behaviours": [{"kind": "Wired", "fields": {"Part": {"object": "A"}, "Parts": []}}]}]})",
       {"object \"A\", behaviour Wired, field \"Parts\": not set"}},
      // Objects that clone what they are part of as they start would clone without end.
      {"an object that clones itself",
       R"({"name": "S", "objects": [{"name": "A", "behaviours": [{"kind": "Probe", "fields": {"Spawns": [{"object": "A"}]}}]}]})",
       {"object \"A\", behaviour Probe, field \"Spawns\"", "(A -> A)"}},
      {"a child that clones its parent",
       R"({"name": "S", "objects": [{"name": "A", "children": [{"name": "B", "behaviours": [{"kind": "Probe", "fields": {"Spawns": [{"object": "A"}]}}]}]}]})",
       {"object \"A/B\", behaviour Probe, field \"Spawns\"", "(A -> A)"}},
      {"two objects that clone each other",
       R"({"name": "S", "objects": [
          {"name": "Root", "behaviours": [{"kind": "Probe", "fields": {"Spawns": [{"object": "A"}]}}]},
          {"name": "A", "behaviours": [{"kind": "Probe", "fields": {"Spawns": [{"object": "B"}]}}]},
          {"name": "B", "behaviours": [{"kind": "Probe", "fields": {"Spawns": [{"object": "A"}]}}]}]})",
       {"field \"Spawns\"", "each copy of \"A\" would clone it again as it starts (A -> B -> A)"}},
  };
  // Stands in the active scene before any load, so a failed load that cleared or replaced that
  // scene would take it away.
  auto& survivor = scene().CreateObject("Survivor");
  engine::Ref<engine::SceneObject> kept = &survivor;
  // Taken after Survivor is made, so it is included. The number is not taken again between cases:
  // one object leaked by an early case makes the later ones fail too, so look at the first
  // failure.
  size_t live = engine::LivenessTable::LiveCount();
  for (const BadScene& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh for each case, so a fragment cannot be found in the message of the case before.
    std::string error;
    EXPECT_FALSE(LoadText(c.text, error));
    for (const char* fragment : c.messageHas)
      EXPECT_NE(error.find(fragment), std::string::npos) << error;
    EXPECT_TRUE(kept) << "the active scene is untouched";
    EXPECT_EQ(engine::LivenessTable::LiveCount(), live) << "nothing half-loaded is left behind";
  }
}

// What a scene needs beyond well-formed data is its owner's to say: a check set for the scene's
// name sees the built objects before any call and refuses the load like a fault of the data.
TEST_F(SceneLoaderTest, ASceneCheckSeesTheObjectsAndRefusesTheLoadWithItsReason) {
  // The list of calls is shared between tests, so it is emptied here; entries left by an earlier
  // test would make the check for no calls fail.
  testing_support::CallRecorder::Register();
  testing_support::CallRecorder::Calls().clear();
  // Returning true accepts the scene. On false, the text put in why follows the scene's name in
  // the error, giving "S (text): no way out".
  engine::SceneLoader::SetSceneCheck("S", [](const engine::LoadedScene& loaded, std::string& why) {
    // Looks at the roots only; a Door that is a child of another object would not satisfy this
    // check.
    for (const auto& root : loaded.roots)
      if (root->Name() == "Door") return true;
    why = "no way out";
    return false;
  });
  auto& survivor = scene().CreateObject("Survivor");
  engine::Ref<engine::SceneObject> kept = &survivor;
  const size_t live = engine::LivenessTable::LiveCount();
  std::string error;
  // The data itself is well formed and Room carries a CallRecorder, so the check alone can refuse
  // it, and any call made to its behaviours before that would be recorded.
  EXPECT_FALSE(LoadText(R"({"name": "S", "objects": [{"name": "Room", "behaviours": [
    {"kind": "CallRecorder"}]}]})",
                        error));
  EXPECT_EQ(error, "S (text): no way out");
  EXPECT_TRUE(kept) << "the active scene is untouched";
  EXPECT_EQ(engine::LivenessTable::LiveCount(), live) << "nothing half-loaded is left behind";
  EXPECT_TRUE(testing_support::CallRecorder::Calls().empty()) << "no call reached the refused";

  // The check is still set, and passes now that one of the roots is a Door.
  EXPECT_TRUE(LoadText(R"({"name": "S", "objects": [{"name": "Room"}, {"name": "Door"}]})", error))
      << error;
  // An empty function removes the check. It is set on SceneLoader itself rather than on this
  // fixture, and the other tests load their text under the name "S" too, so it must not be left
  // behind.
  engine::SceneLoader::SetSceneCheck("S", {});
  EXPECT_TRUE(LoadText(R"({"name": "S", "objects": [{"name": "Room"}]})", error)) << error;
}

TEST_F(SceneLoaderTest, NumbersAtTheEdgeOfTheirRangesAndCloningChainsWithoutLoopsLoad) {
  std::string error;
  // The limits themselves are allowed. A clones B twice and B clones C, which ends there: naming
  // an object twice is not a loop. B's Template and A's Self point back to A, but those fields are
  // not cloned on start, so they do not close one.
  ASSERT_TRUE(LoadText(R"({"name": "S", "objects": [
    {"name": "A", "scale": [-1000, 1000], "position": [-1000000, 1000000], "behaviours": [
      {"kind": "Probe", "fields": {"Count": -2147483648, "Size": 100, "Speed": -1000000,
                                  "Spawns": [{"object": "B"}, {"object": "B"}],
                                  "Self": {"object": "A"}}}]},
    {"name": "B", "behaviours": [{"kind": "Probe", "fields": {"Spawns": [{"object": "C"}],
                                                              "Template": {"object": "A"}}}]},
    {"name": "C", "behaviours": [{"kind": "Probe", "fields": {"Count": 2147483647, "Size": 1}}]}
  ]})",
                       error))
      << error;
  auto* a = scene().Find("A")->GetBehaviour<Probe>();
  // 2147483648 does not fit an int, so the literal has a wider type and Count is widened for the
  // comparison.
  EXPECT_EQ(a->Count, -2147483648);
  EXPECT_EQ(a->Size, 100);
  EXPECT_FLOAT_EQ(a->Speed, -1000000);
  EXPECT_EQ(scene().Find("C")->GetBehaviour<Probe>()->Count, 2147483647);
}

TEST_F(SceneLoaderTest, ABehaviourGivenEveryRequiredPartLoadsWiredToThem) {
  std::string error;
  // The path A/B starts at the scene's root even though the behaviour sits on A itself. Parts may
  // name the object that holds the behaviour.
  ASSERT_TRUE(LoadText(R"({"name": "S", "objects": [
    {"name": "A", "behaviours": [{"kind": "Wired", "fields": {"Part": {"object": "A/B"},
                                                              "Parts": [{"object": "A"}]}}],
     "children": [{"name": "B"}]}]})",
                       error))
      << error;
  const Wired* wired = scene().Find("A")->GetBehaviour<Wired>();
  EXPECT_EQ(wired->Part.Get(), &scene().Find("A")->Child(0));
  // Stops the test here if the list has another size, as the next line would otherwise read past
  // its end.
  ASSERT_EQ(wired->Parts.size(), 1u);
  EXPECT_EQ(wired->Parts[0].Get(), scene().Find("A"));
}

TEST_F(SceneLoaderTest, MissingSceneFileAndBadSceneNamesAreErrors) {
  std::string error;
  // The name is well formed but has no file, so the error has to name the file that was looked
  // for.
  EXPECT_FALSE(engine_.LoadScene("NoSuchScene", error));
  EXPECT_NE(error.find("NoSuchScene.json"), std::string::npos);
  // A name with a path in it is refused as a name, with a different message from that of a missing
  // file.
  EXPECT_FALSE(engine_.LoadScene("../etc/passwd", error));
  EXPECT_NE(error.find("not a valid scene name"), std::string::npos);
}

}  // namespace
