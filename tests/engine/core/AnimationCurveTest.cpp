// AnimationCurve: straight lines between keys, held flat beyond them, and its scene data form.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/scene/FieldCodec.h"

namespace {

using engine::AnimationCurve;

TEST(AnimationCurve, ValuesLieOnTheLinesBetweenKeysAndHoldBeyondThem) {
  const AnimationCurve straight;
  // The middle key bends the line: 0.2 is halfway to 0.4, giving 0.35, and 0.7 is halfway from 0.4
  // to 1, giving 0.85.
  const AnimationCurve easeOut({{0, 0}, {0.4f, 0.7f}, {1, 1}});
  struct Row {
    const AnimationCurve& curve;
    float t, value;
  };
  // NaN compares false with every key time, so it needs a row of its own: it must give 0, not NaN.
  const Row rows[] = {
      {straight, 0, 0},      {straight, 0.25f, 0.25f}, {straight, 1, 1},
      {straight, -1, 0},     {straight, 2, 1},         {easeOut, 0.2f, 0.35f},
      {easeOut, 0.4f, 0.7f}, {easeOut, 0.7f, 0.85f},   {easeOut, NAN, 0},
  };
  for (const Row& row : rows) EXPECT_NEAR(row.curve.Evaluate(row.t), row.value, 1e-6f) << row.t;
}

TEST(AnimationCurve, SceneDataGivesKeysInIncreasingTime) {
  struct NoNames : engine::FieldContext {
    engine::SceneObject* ResolveObject(std::string_view, std::string&) override { return nullptr; }
    engine::SceneObject* ResolveTemplate(std::string_view, std::string&) override {
      return nullptr;
    }
  } context;
  AnimationCurve curve;
  std::string error;
  using Codec = engine::FieldCodec<AnimationCurve>;
  ASSERT_TRUE(
      Codec::Load(curve, nlohmann::json::parse("[[0, 0], [0.5, 0.9], [1, 1]]"), context, error));
  // Halfway to the 0.5 key gives 0.45; a default curve would give 0.25, so this shows the keys
  // were taken.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.45f);
  // In turn: a repeated time, no keys, a key without its value, and a number valid in JSON but too
  // large for a float.
  for (const char* bad : {"[[0, 0], [0, 1]]", "[]", "[[0, 0], [1]]", "[[0, 0], [1, 1e300]]"}) {
    EXPECT_FALSE(Codec::Load(curve, nlohmann::json::parse(bad), context, error)) << bad;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.45f) << "a refused value leaves the curve";
  }
}

}  // namespace
