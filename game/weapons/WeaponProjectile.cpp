#include "game/weapons/WeaponProjectile.h"

#include "game/combat/Health.h"

namespace game {

void WeaponProjectile::Describe(engine::KindBuilder<WeaponProjectile>&) {}

void WeaponProjectile::OnEnabled() {}
void WeaponProjectile::OnStart() {}
void WeaponProjectile::OnFrame() {}
void WeaponProjectile::OnTriggerBegin(const engine::Contact&) {}
void WeaponProjectile::OnTriggerEnd(const engine::Contact&) {}

}  // namespace game
