/*
 * Hurts the hero for as long as a foe's body touches it. The physics step reports each contact,
 * and only objects under an EnemyTarget lose hit points, so foes pressing on each other do no
 * harm.
 */
#include "game/enemies/DamageOnCollision.h"

#include "engine/core/Log.h"
#include "engine/physics/Contact.h"
#include "game/combat/Health.h"
#include "game/core/Tags.h"
#include "game/enemies/EnemyTarget.h"
#include "game/player/CharacterController.h"

namespace game {

void DamageOnCollision::Describe(engine::KindBuilder<DamageOnCollision>& kind) {
  kind.Field("BlinkDistanceOnCollision", &DamageOnCollision::BlinkDistanceOnCollision)
      .Range(0, 100)
      .Field("Damage", &DamageOnCollision::Damage)
      .Range(0, 100000);
}

void DamageOnCollision::OnStart() { characterController = GetBehaviour<CharacterController>(); }

void DamageOnCollision::OnSolidStay(const engine::Contact& contact) {
  engine::SceneObject* other = contact.otherObject.Get();
  if (!other || !other->GetBehaviourInParent<EnemyTarget>()) return;
  Health* health = other->GetBehaviourInParent<Health>();
  if (!health) {
    engine::log::Error("EnemyTarget doesn't actually have health");
    return;
  }
  health->ChangeHp(-Damage, nullptr);
  // The push needs a positive distance, the hero's tag on the touched object itself and a
  // controller on this foe; lacking one, the damage still counts.
  if (BlinkDistanceOnCollision > 0 && other->CompareTag(tags::kPlayer))
    if (CharacterController* cc = characterController.Get())
      cc->BlinkAwayFromTarget(*other, BlinkDistanceOnCollision);
}

}  // namespace game
