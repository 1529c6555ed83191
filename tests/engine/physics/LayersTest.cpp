// Layers: the matrix from designer lists, filtering of every contact kind, query masks, and the
// physics kinds read from scene data.
#include "engine/physics/LayerMatrix.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

// Tests collision layers at three levels: the matrix built straight from lists of names, a running
// world whose contacts and queries obey that matrix, and scene text that fills the same settings.
// Tables of rows drive the matrix and contact tests, each row naming two layers and whether they
// should meet. Tests that build their objects in code call AddSettings before adding colliders;
// the scene test brings its own PhysicsSettings in the JSON instead.
struct MatrixCase {
  const char* what;
  std::vector<std::string> layers, ignored;
  int warnings;
  const char* a;  // a pair to check
  const char* b;
  bool meets;
};

// The warnings column is the number of log lines a row must cause, so the row with four malformed
// pairs expects 4. Pairs left out must change nothing: A and B still meet there.
const MatrixCase kMatrixCases[] = {
    {"an ignored pair meets neither way", {"A", "B"}, {"A:B"}, 0, "B", "A", false},
    {"a layer still meets itself", {"A", "B"}, {"A:B"}, 0, "A", "A", true},
    {"a layer may ignore itself", {"A", "B"}, {"B:B"}, 0, "B", "B", false},
    {"pairs that are not A:B are left out",
     {"A", "B"},
     {"A-B", "A:B:A", ":A", "A:"},
     4,
     "A",
     "B",
     true},
    {"a pair with an unknown layer is left out", {"A", "B"}, {"A:Z"}, 1, "A", "A", true},
    {"a repeated name counts once", {"A", "A", "B"}, {"A:B"}, 1, "A", "B", false},
};

TEST(PhysicsLayerMatrixTest, BuildsFromDesignerListsAndWarnsOncePerFault) {
  for (const MatrixCase& row : kMatrixCases) {
    SCOPED_TRACE(row.what);
    engine::LogCapture log;
    auto m = engine::LayerMatrix::FromLists(row.layers, row.ignored);
    EXPECT_EQ(static_cast<int>(log.Lines().size()), row.warnings);
    const int a = m.IndexOf(row.a), b = m.IndexOf(row.b);
    // IndexOf gives -1 for an unknown name, so a mistyped row stops here before the index is used.
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(m.Meets(a, b), row.meets);
    // Box2D lets two shapes touch when each one's mask holds the other's category, so the bits
    // must give the same answer as Meets.
    EXPECT_EQ((m.MaskBits(a) & m.CategoryBits(b)) != 0, row.meets) << "Box2D filter bits agree";
  }
}

TEST(PhysicsLayerMatrixTest, KeepsSixteenLayers) {
  std::vector<std::string> names;
  // Seventeen names, L0 to L16: one more than is kept, so the last is dropped with a single log
  // line.
  for (int i = 0; i < 17; ++i) names.push_back("L" + std::to_string(i));
  engine::LogCapture log;
  auto m = engine::LayerMatrix::FromLists(names, {});
  EXPECT_EQ(m.IndexOf("L15"), 15);
  EXPECT_EQ(m.IndexOf("L16"), -1);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(m.IndexOf(""), 0) << "no layer named: the first";
}

class PhysicsLayersTest : public PhysicsTestWorld {
 protected:
  void AddSettings() {
    auto& s = Object("Settings", {0, -50}).AddBehaviour<engine::PhysicsSettings>();
    s.Layers = {"Default", "Player", "Enemy", "Shot"};
    s.IgnoredPairs = {"Enemy:Enemy", "Player:Shot", "Shot:Shot"};
    world_.Apply(s);  // the fields were set after OnEnabled applied the empty ones
  }
};

struct FilterCase {
  const char* layerA;
  bool triggerA;
  const char* layerB;
  bool triggerB;
  bool meets;
};

const FilterCase kFilterCases[] = {
    {"Enemy", false, "Enemy", false, false},
    {"Enemy", false, "Player", false, true},
    {"Player", false, "Shot", true, false},
    {"Enemy", false, "Shot", true, true},
    {"Shot", true, "Shot", true, false},
    {"Player", true, "Player", true, true},
    {"", false, "", false, true},
};

TEST_F(PhysicsLayersTest, TheMatrixFiltersSolidTriggerAndSensorPairsAlike) {
  AddSettings();
  for (size_t i = 0; i < std::size(kFilterCases); ++i) {
    const FilterCase& row = kFilterCases[i];
    // Rows lie 10 apart, and the two circles of a row 0.5 apart with radii of 0.5, so a pair
    // overlaps from the start and no row touches the next.
    const float x = 10.0f * static_cast<float>(i);
    for (auto [name, dx, layer, trigger] : {std::tuple{"A", 0.0f, row.layerA, row.triggerA},
                                            std::tuple{"B", 0.5f, row.layerB, row.triggerB}}) {
      auto& o = Object(name + std::to_string(i), {x + dx, 0});
      Body(o);
      Circle(o, 0.5f, trigger, layer);
      Log(o);
    }
  }
  Frames(3);
  for (size_t i = 0; i < std::size(kFilterCases); ++i) {
    const FilterCase& row = kFilterCases[i];
    SCOPED_TRACE(std::string(row.layerA) + (row.triggerA ? "(trigger)" : "") + " with " +
                 row.layerB + (row.triggerB ? "(trigger)" : ""));
    // One side is enough: any line in A's log, solid or trigger, counts as meeting.
    EXPECT_EQ(!ContactLog::Of("A" + std::to_string(i)).empty(), row.meets);
  }
}

TEST_F(PhysicsLayersTest, QueriesTakeALayerMaskAndUnknownLayersFallBackToTheFirst) {
  AddSettings();
  engine::LogCapture log;
  Circle(Object("Enemy", {0, 0}), 0.5f, false, "Enemy");
  Circle(Object("Shot", {0.5f, 0}), 0.5f, true, "Shot");
  // "Enemmy" is no layer, so both typo circles land in Default; the second uses the same wrong
  // name to show that the log line is not repeated.
  Circle(Object("Typo", {-0.5f, 0}), 0.5f, false, "Enemmy");
  Circle(Object("Typo2", {-0.5f, 0.1f}), 0.5f, false, "Enemmy");
  EXPECT_EQ(Near({0, 0}, 1), (Lines{"Enemy", "Shot", "Typo", "Typo2"}));
  EXPECT_EQ(Near({0, 0}, 1, world_.LayerMask({"Enemy", "Shot"})), (Lines{"Enemy", "Shot"}));
  EXPECT_EQ(Near({0, 0}, 1, world_.LayerMask({"Default"})), (Lines{"Typo", "Typo2"}));
  EXPECT_EQ(log.Lines().size(), 1u) << "one line per unknown name";
}

struct SceneCase {
  const char* type;  // JSON value of the Rigidbody's "Type"
  bool loads;
};

TEST_F(PhysicsLayersTest, PhysicsKindsComeFromSceneData) {
  // One valid name, one unknown name and one value of the wrong JSON type. The raw strings keep
  // their quotes because row.type is pasted into the scene text as it stands.
  const SceneCase cases[] = {{R"("Kinematic")", true}, {R"("Sideways")", false}, {"3", false}};
  for (const SceneCase& row : cases) {
    SCOPED_TRACE(row.type);
    std::string error;
    const std::string text = std::string(R"({"name": "S", "objects": [
      {"name": "Settings", "behaviours": [{"kind": "PhysicsSettings", "fields": {
        "Layers": ["Default", "Player", "Enemy"], "IgnoredPairs": ["Enemy:Enemy"],
        "VelocityIterations": 4, "PositionIterations": 2, "AllowSleep": false}}]},
      {"name": "Hero", "position": [1, 2], "behaviours": [
        {"kind": "Rigidbody", "fields": {"Type": )") +
                             row.type + R"(, "Mass": 4,
          "LinearDamping": 0.5, "FixedRotation": false, "Bullet": true}},
        {"kind": "CircleCollider", "fields": {"Radius": 0.35, "Layer": "Player",
          "IsTrigger": true, "Offset": [0, 0.5]}}]},
      {"name": "Wall", "behaviours": [
        {"kind": "EdgeCollider", "fields": {"Points": [[0, 0], [1, 0]]}},
        {"kind": "BoxCollider", "fields": {"Size": [2, 1]}}]}]})";
    ASSERT_EQ(engine_.LoadSceneFromText("S", text, error), row.loads) << error;
    if (!row.loads) {
      EXPECT_NE(error.find("Type"), std::string::npos) << error;
      EXPECT_NE(error.find("expected \"Dynamic\""), std::string::npos) << error;
      continue;
    }
    auto* rb = scene().Find("Hero")->GetBehaviour<engine::Rigidbody>();
    EXPECT_EQ(rb->Type, BodyType::Kinematic);
    EXPECT_FLOAT_EQ(rb->Mass, 4);
    EXPECT_FALSE(rb->FixedRotation);
    EXPECT_TRUE(rb->Bullet);
    EXPECT_EQ(world_.Layers().IndexOf("Enemy"), 2);
    EXPECT_FALSE(world_.Layers().Meets(2, 2));
    // The hero stands at (1, 2) and its offset of 0.5 puts the circle's centre at (1, 2.5), so a
    // hit shows that position, offset and layer were all read.
    EXPECT_EQ(Near({1, 2.5f}, 0.1f, world_.LayerMask({"Player"})), (Lines{"Hero"}));
    EXPECT_EQ(Near({0.5f, 0}, 0.1f), (Lines{"Wall", "Wall"})) << "edge and box";
  }
}

}  // namespace
}  // namespace physics_test
