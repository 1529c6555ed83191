/*
 * Holds the table of weapon kinds as compile-time data, answers lookups into it, and checks a
 * loaded scene against it. Level-ups reach the evolutions here through WeaponKindNamed and call
 * them on the weapon's record at levels 10 and 20, so each one edits stats that earlier level
 * steps have already changed. The scene check flattens the object tree, tests the weapon records
 * first and the pools second, and stops at the first mismatch. The helpers report by returned
 * text, where an empty string means agreement.
 */
#include "game/weapons/WeaponKinds.h"

#include <fmt/format.h>

#include <iterator>
#include <vector>

#include "engine/scene/SceneLoader.h"
#include "game/weapons/Weapon.h"

namespace game {
namespace {

// A flag named in an evolution is switched on.
constexpr WeaponKind kKinds[] = {
    {.name = "Sword",
     .koreanName = "냥칼",
     .templateName = "Sword",
     .queue = &ObjectPoolManager::swordQueue,
     .baseScale = 2,
     .evolutions = {.level9Text = "거대한 칼 소환",
                    .firstEvolution = [](Weapon& w) { w.isBigSword = true; },
                    .level19Text = "칼이 적을 끌어당긴다",
                    .secondEvolution = [](Weapon& w) { w.isMagnet = true; }}},
    {.name = "Spinner",
     .koreanName = "스핀냥",
     .templateName = "Spinner",
     .queue = &ObjectPoolManager::spinnerQueue,
     .baseScale = 0.6f,
     .extraProjectilesBecomeHits = true,
     .evolutions = {.level9Text = "체력 흡수",
                    .firstEvolution = [](Weapon& w) { w.isLeech = true; },
                    .level19Text = "멀수록 점점 커진다",
                    .secondEvolution =
                        [](Weapon& w) {
                          w.isScaleUp = true;
                          // Both times are worked out once and stored, so a later change of
                          // Cooldown does not move them. A cooldown of 2 that took just the two
                          // shortening steps of levels 9 and 13 is 1.805 here, which gives a
                          // LifeSpan of 7.22 and a return time of 3.61.
                          w.LifeSpan = 4 * w.Cooldown;  // its cooldown at this moment
                          w.ReturnToPlayerTime = 2 * w.Cooldown;
                        }}},
    {.name = "Helix",
     .koreanName = "나선냥",
     .templateName = "Helix",
     .queue = &ObjectPoolManager::helixQueue,
     .baseScale = 0.4f,
     .wearsChosenCat = true,
     .evolutions = {.level9Text = "가까운 적으로 튕기기",
                    .firstEvolution = [](Weapon& w) { w.isRicochet = true; },
                    .level19Text = "멀수록 점점 커진다",
                    .secondEvolution = [](Weapon& w) { w.isCrescendo = true; }}},
    {.name = "Boomerang",
     .koreanName = "부메랑",
     .templateName = "Boomerang",
     .queue = &ObjectPoolManager::boomerangQueue,
     .baseScale = 0.15f,
     .evolutions = {.level9Text = "멀수록 점점 커진다",
                    .firstEvolution =
                        [](Weapon& w) {
                          w.isCrescendo = true;
                          w.NumHits += 2;
                        },
                    .level19Text = "가까운 적으로 튕기기",
                    .secondEvolution =
                        [](Weapon& w) {
                          // Added to the current count, so hits gained from level steps are kept;
                          // with the 2 from the first evolution, the two evolutions give 5.
                          w.NumHits += 3;
                          w.isRicochet = true;
                        }}},
    {.name = "Blaze",
     .koreanName = "젤리냥",
     .templateName = "Blaze",
     .queue = &ObjectPoolManager::blazeQueue,
     .baseScale = 0.5f,
     .extraProjectilesBecomeHits = true,
     .evolutions = {.level9Text = "발자국이 점점 커진다",
                    .firstEvolution = [](Weapon& w) { w.isScaleUp = true; },
                    .level19Text = "가까운 적으로 튕기기",
                    .secondEvolution =
                        [](Weapon& w) {
                          w.NumHits += 3;
                          w.isRicochet = true;
                        }}},
    {.name = "Coin",
     .koreanName = "코인",
     .templateName = "Coin",
     .queue = &ObjectPoolManager::coinQueue,
     .baseScale = 0.65f,
     .evolutions = {.level9Text = "화면 튕기기",
                    .firstEvolution =
                        [](Weapon& w) {
                          w.isReflect = true;
                          w.NumHits += 2;
                        },
                    .level19Text = "화면에 더 많이 튕기기",
                    .secondEvolution =
                        [](Weapon& w) {  // homes back turned half round: away from the hero
                          // The three return values are overwritten, whatever the record had
                          // before, while NumHits and LifeSpan below build on what it has.
                          w.ReturnToPlayerTime = 0.1f;
                          w.ReturnToPlayerDamping = 0.6f;
                          w.ReturnToPlayerAngle = 180;
                          w.NumHits += 2;
                          w.LifeSpan += 5;
                        }}},
    {.name = "PixelMissile",
     .koreanName = "픽셀 미사일",
     .templateName = "PixelMissile",
     .queue = &ObjectPoolManager::pixelMissileQueue,
     .baseScale = 3,
     .evolutions = {.level9Text = "가까운 적으로 튕기기",
                    .firstEvolution =
                        [](Weapon& w) {
                          w.NumHits += 3;
                          w.isRicochet = true;
                        },
                    .level19Text = "가까운 적으로 튕기기",
                    .secondEvolution =
                        [](Weapon& w) {
                          w.isReflect = true;
                          w.NumHits += 2;
                          w.LifeSpan += 5;
                        }}},
    {.name = "Heart", .koreanName = "튼튼한 심장"},
    {.name = "Damage", .koreanName = "날카로운 발톱"},
    {.name = "Critical", .koreanName = "고양이의 눈"},
    {.name = "Magnet", .koreanName = "방울 자석"},
    {.name = "Projectile", .koreanName = "깃털 화살"},
};

// ---------------------------------------------------------------- the main scene's check

using engine::SceneObject;

// Climbs to the topmost parent and joins the names on the way back, so a grandchild reads
// "Root/Child/Leaf". An object without a parent gives its bare name.
std::string PathOf(const SceneObject& o) {
  return o.Parent() ? PathOf(*o.Parent()) + "/" + o.Name() : o.Name();
}

// Depth first, each parent before its children and children in index order, which settles which
// contradiction is reported first. The pointers are borrowed and hold only as long as the scene's
// objects do. Nothing is filtered by active state.
void Collect(const SceneObject& o, std::vector<const SceneObject*>& out) {
  out.push_back(&o);
  for (size_t i = 0; i < o.ChildCount(); ++i) Collect(o.Child(i), out);
}

// Gives the refusal messages one shape: where the object sits, which behaviour, which field, then
// what is wrong with it.
std::string FieldLine(const engine::Behaviour& b, std::string_view field, std::string_view what) {
  return fmt::format("object \"{}\", behaviour {}, field \"{}\": {}", PathOf(b.Object()),
                     b.Kind().name, field, what);
}

// The names stand in the order of the TARGETTING values, which run from 0 without gaps, so LASER =
// 5 picks the sixth. A new mode needs its name at the matching place.
const char* ModeName(Weapon::TARGETTING mode) {
  constexpr const char* kNames[] = {
      "NEAREST",      "PLAYER_CENTER", "RANDOM_SPOT", "RANDOM_SPOT_SPAWN",
      "LINEAR_THROW", "LASER",         "PASSIVE"};
  // A negative value turns into a huge index here, so the one upper-bound test below catches it as
  // well and answers "?".
  const auto i = static_cast<size_t>(mode);
  return i < std::size(kNames) ? kNames[i] : "?";
}

// Why record `w` contradicts its kind; empty when it agrees.
std::string Contradiction(const Weapon& w) {
  // This has to be the first test, since the ones after it read the kind through this pointer.
  const WeaponKind* kind = WeaponKindNamed(w.Name);
  if (!kind)
    return FieldLine(w, "Name",
                     fmt::format("\"{}\" is no weapon kind's name ({}): no pool, level table or "
                                 "upgrade would know it",
                                 w.Name, WeaponKindNames()));
  if (w.KoreanName != kind->koreanName)
    return FieldLine(w, "KoreanName",
                     fmt::format("\"{}\", but the {} is called \"{}\"{}", w.KoreanName, kind->name,
                                 kind->koreanName,
                                 kind->Fires() ? ", the name its legacy upgrades give it" : ""));
  // True when the two sides disagree: a firing kind whose record is PASSIVE compares true with
  // true, a passive kind whose record fires compares false with false. The message then picks its
  // wording by which side fires.
  if (kind->Fires() == !w.IsFiring())
    return FieldLine(
        w, "targetting",
        kind->Fires()
            ? fmt::format("PASSIVE, but the {} is a firing weapon: it would never fire", kind->name)
            : fmt::format("{}, but the {} is a passive item: it has no projectiles "
                          "to fire",
                          ModeName(w.targetting), kind->name));
  // Passive kinds leave baseScale at 0 and have no template, so the tests below would wrongly
  // refuse them.
  if (!kind->Fires()) return {};
  // Exact comparison with no tolerance: the scene's number must load as the very float in the
  // table, so 0.61 for a Spinner's 0.6 is refused.
  if (w.Scale != kind->baseScale)
    return FieldLine(w, "Scale",
                     fmt::format("{}, but the {}'s level-0 scale is {}: the legacy upgrades set "
                                 "its Scale from {} as the scene loads, so {} would never act",
                                 w.Scale, kind->name, kind->baseScale, kind->baseScale, w.Scale));
  // Empty references are skipped, and a record with no templates passes. The index is kept for the
  // message.
  for (size_t i = 0; i < w.ProjectileTemplates.size(); ++i) {
    const SceneObject* t = w.ProjectileTemplates[i].Get();
    if (!t) continue;
    if (t->Name() != kind->TemplateName())
      return FieldLine(
          w, "ProjectileTemplates",
          fmt::format("item {}: \"{}\", but the {}'s projectiles are \"{}\": they would go back "
                      "to another weapon's pool",
                      i, t->Name(), kind->name, kind->TemplateName()));
    // Only x and y must match the base scale; z is not looked at.
    const engine::Vec3 s = t->LocalScale();
    if (s.x != kind->baseScale || s.y != kind->baseScale)
      return FieldLine(w, "ProjectileTemplates",
                       fmt::format("item {}: template \"{}\" has the scale [{}, {}], but the {}'s "
                                   "level-0 scale is {}",
                                   i, t->Name(), s.x, s.y, kind->name, kind->baseScale));
  }
  return {};
}

// Why the pool entry of a firing kind clones another kind's template; empty when none does.
std::string PoolContradiction(const ObjectPoolManager& pools) {
  // Goes by the table, not by the pool list, so pool entries that belong to no weapon kind are
  // never judged.
  for (const WeaponKind& kind : kKinds) {
    if (!kind.Fires()) continue;
    const int index = ObjectPoolManager::InfoIndexOf(kind.queue);
    // A kind without an entry in this list is passed over, not refused; the test also keeps the
    // index below in range.
    if (index < 0 || static_cast<size_t>(index) >= pools.objectInfo.size()) continue;
    const SceneObject* t = pools.objectInfo[static_cast<size_t>(index)].goTemplate.Get();
    if (t && t->Name() != kind.TemplateName())
      return FieldLine(pools, "objectInfo",
                       fmt::format("item {}: \"{}\", but that entry is the {}'s pool: its "
                                   "volleys would fire other projectiles",
                                   index, t->Name(), kind.name));
  }
  return {};
}

}  // namespace

// A view of the static table, not a copy: it and the pointers the lookups return stay valid for
// the whole run.
std::span<const WeaponKind> WeaponKinds() { return kKinds; }

// Compares the text itself, case included, so "sword" finds nothing. Callers must handle the null
// result.
const WeaponKind* WeaponKindNamed(std::string_view name) {
  for (const WeaponKind& kind : kKinds)
    if (name == kind.name) return &kind;
  return nullptr;
}

// The Fires() test comes first because a passive item has no template name and must not answer for
// one.
const WeaponKind* WeaponKindOfTemplate(std::string_view templateName) {
  for (const WeaponKind& kind : kKinds)
    if (kind.Fires() && kind.TemplateName() == templateName) return &kind;
  return nullptr;
}

// The separator goes in front of each name but the first, so the list has no trailing comma.
std::string WeaponKindNames() {
  std::string names;
  for (const WeaponKind& kind : kKinds)
    names += (names.empty() ? "" : ", ") + std::string(kind.name);
  return names;
}

// Each check overwrites `why`, so after a pass it is empty if anything was checked and untouched
// if the scene has neither weapon records nor pools.
bool WeaponRecordsAgree(const engine::LoadedScene& scene, std::string& why) {
  std::vector<const SceneObject*> objects;
  for (const auto& root : scene.roots) Collect(*root, objects);
  for (const SceneObject* o : objects)
    if (const Weapon* w = o->GetBehaviour<Weapon>())
      if (why = Contradiction(*w); !why.empty()) return false;
  // A second walk, so a wrong weapon record is reported before a wrong pool entry wherever the two
  // sit in the tree.
  for (const SceneObject* o : objects)
    if (const ObjectPoolManager* pools = o->GetBehaviour<ObjectPoolManager>())
      if (why = PoolContradiction(*pools); !why.empty()) return false;
  return true;
}

}  // namespace game
