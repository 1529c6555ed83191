#include "game/weapons/Weapon.h"

namespace game {

void Weapon::Describe(engine::KindBuilder<Weapon>&) {}

void Weapon::OnStart() {}
void Weapon::OnFrame() {}

}  // namespace game

namespace engine {
bool FieldCodec<game::Weapon::TARGETTING>::Load(game::Weapon::TARGETTING&, const nlohmann::json&,
                                                FieldContext&, std::string& error) {
  error = "not yet";
  return false;
}
}  // namespace engine

// firing: see the firing change
namespace game {
void Weapon::Fire() {}
void Weapon::BigSword() {}
}  // namespace game
