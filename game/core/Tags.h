#pragma once
// Tags: the scene-data tags the game chooses behaviour by. Scene objects carry them as text from
// the scene data; game code compares against these names only, never a spelled-out literal.
#include <string_view>

namespace game::tags {

inline constexpr std::string_view kPlayer = "Player";      // the hero
inline constexpr std::string_view kEnemy = "Enemy";        // ordinary, pooled foes
inline constexpr std::string_view kBoss = "Boss";          // cloned when the kills call for one
inline constexpr std::string_view kMiniBoss = "MiniBoss";  // cloned every two minutes
inline constexpr std::string_view kBox = "Box";            // supply boxes, which drop an item
inline constexpr std::string_view kItem = "Item";          // what a box drops
inline constexpr std::string_view kBezier = "Bezier";      // the curved-shot weapon's path

}  // namespace game::tags
