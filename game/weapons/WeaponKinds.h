#pragma once
// The twelve weapon kinds and what makes each one the weapon it is: its Name, its display name
// (for a firing weapon also the word its legacy upgrades' names use), its pool, which its
// projectiles go back to, and its projectile template's name, its level-0 Scale, its two
// evolutions, whether extra projectiles become hits, and whether it wears the chosen cat.
// Everything that needs one of these facts reads it here. The legacy upgrades' own names, their
// stored keys, spell the display name out as first saved.
//
// Why WeaponRecordsAgree: the scene's weapon records repeat these facts as scene data, and one
// that contradicted this table would be a weapon the rest of the game does not believe in (a
// Scale the legacy step overwrites at every load, projectiles going back to another weapon's
// pool); so the main scene is refused as it loads, with one line naming the record, the field and
// the value the kind has.
#include <span>
#include <string>
#include <string_view>

#include "game/pools/ObjectPoolManager.h"

namespace engine {
struct LoadedScene;
}

namespace game {

class Weapon;

// Levels 9, 10, 19 and 20 of a firing weapon (the rest of its table is shared).
struct WeaponEvolutions {
  const char* level9Text = nullptr;  // announces the first evolution
  void (*firstEvolution)(Weapon&) = nullptr;
  const char* level19Text = nullptr;  // announces the second
  void (*secondEvolution)(Weapon&) = nullptr;
};

struct WeaponKind {
  const char* name;        // the record's Name, compared exactly; also what --equip takes
  const char* koreanName;  // the record's KoreanName
  // Firing weapons only; a passive item (targeting mode PASSIVE) has none of these.
  const char* templateName = nullptr;  // the name of its projectile template
  PoolQueue ObjectPoolManager::*queue = nullptr;
  float baseScale = 0;  // Scale at level 0: the legacy upgrades set Scale from it at each load
  bool extraProjectilesBecomeHits = false;  // 2 hits for each projectile past the first
  bool wearsChosenCat = false;              // its projectile and icon show the chosen cat
  WeaponEvolutions evolutions = {};

  bool Fires() const { return queue != nullptr; }
  std::string_view TemplateName() const { return templateName ? templateName : ""; }
};

// The seven firing weapons, then the five passive items (the order --help lists them in).
std::span<const WeaponKind> WeaponKinds();
// The kind of that Name, or none.
const WeaponKind* WeaponKindNamed(std::string_view name);
// The firing kind whose projectile template has that name, or none.
const WeaponKind* WeaponKindOfTemplate(std::string_view templateName);
// "Sword, Spinner, ..., Projectile": every kind's name in table order.
std::string WeaponKindNames();

// The main scene's check: every Weapon record (on any object, active or not) is of a kind and
// agrees with it, and each firing kind's pool entry clones that kind's template. False with `why`
// naming the first contradiction.
bool WeaponRecordsAgree(const engine::LoadedScene& scene, std::string& why);

}  // namespace game
