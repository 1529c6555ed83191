#pragma once
// Tags: the scene-data tags the game chooses behaviour by. Scene objects carry them as text from
// the scene data; game code compares against these names only, never a spelled-out literal.
#include <string_view>

namespace game::tags {

// The hero.
inline constexpr std::string_view kPlayer = "Player";
// Ordinary pooled foes, and the child objects that carry their colliders.
inline constexpr std::string_view kEnemy = "Enemy";
inline constexpr std::string_view kBoss = "Boss";
inline constexpr std::string_view kMiniBoss = "MiniBoss";
// Supply boxes, and the items they drop.
inline constexpr std::string_view kBox = "Box";
inline constexpr std::string_view kItem = "Item";
// The laser beam that hurts the foes inside it again and again.
inline constexpr std::string_view kBezier = "Bezier";

}  // namespace game::tags
