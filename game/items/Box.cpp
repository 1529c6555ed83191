/*
 * Turns a hero's contact with a dropped item into its effect: the pick-up is counted, BoxManager
 * applies it, the sparkle plays and the object is destroyed.
 */
#include "game/items/Box.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/combat/Health.h"
#include "game/core/Tags.h"
#include "game/effects/EffectManager.h"
#include "game/weapons/PlayerWeapons.h"

namespace game {

namespace {
constexpr int kPickupEffect = 0;
}  // namespace

void Box::Describe(engine::KindBuilder<Box>& kind) { kind.Field("itemNum", &Box::itemNum); }

void Box::Touched(const engine::Contact& contact) {
  const engine::Collider* other = contact.otherCollider.Get();
  if (!other) return;
  const engine::SceneObject& toucher = other->Object();
  // Overwritten by every toucher with a collider, before the hero check, and empty when that
  // toucher has no Health above it.
  health = toucher.GetBehaviourInParent<Health>();
  // Only the hero collects items; the hero is known by the weapons it carries.
  if (!health || !toucher.GetBehaviourInParent<PlayerWeapons>() ||
      !Object().CompareTag(tags::kItem))
    return;
  BoxManager& boxes = BoxManager::Instance();
  // Guards the array index only; a kind outside it still reaches ItemAbility, which ignores
  // unknown kinds.
  if (itemNum >= 0 && itemNum < static_cast<int>(std::size(boxes.itemsPicked)))
    ++boxes.itemsPicked[itemNum];
  boxes.ItemAbility(itemNum, health.Get());
  EffectManager::Instance().ParticlePlay(kPickupEffect, Object().Position());
  Object().GetScene()->Destroy(Object());
}

}  // namespace game
