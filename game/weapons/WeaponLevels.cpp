// The level tables: what one more level of a weapon or a passive item does, and the Info text
// that announces the level after it (the choice dialog shows that text on the offer).
//
// Firing weapons climb 21 levels of stat steps with two evolutions (levels 10 and 20) that differ
// by weapon; passive items alternate two steps of run-wide bonuses and unlock run-wide effects
// at levels 5 and 10.
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/combat/Health.h"
#include "game/core/RunModifiers.h"
#include "game/enemies/EnemyTarget.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponKinds.h"

namespace game {

namespace {

// ---------------------------------------------------------------- firing weapons

using Change = void (*)(Weapon&);

// These three factors apply to the present value, so steps compound: damage 10 becomes 12 and then
// 14.4, a cooldown of 2 becomes 1.9 and then 1.805.
constexpr float kStepFactor = 1.2f;  // +20 % damage
constexpr float kBiggerScale = 1.05f;
constexpr float kShorterCooldown = 0.95f;
constexpr double kCooldownFloor = 0.1;    // no cooldown step below this (double on purpose)
constexpr int kFirstEvolutionLevel = 10;  // the second is at level 20
constexpr int kCooldownLevel = 9, kSecondNamedTextLevel = 19;

void MoreDamage(Weapon& w) { w.Damage *= kStepFactor; }
void OneMoreHit(Weapon& w) { w.NumHits += 1; }
void BiggerScale(Weapon& w) { w.Scale *= kBiggerScale; }
void ShorterCooldown(Weapon& w) { w.Cooldown *= kShorterCooldown; }
void MoreCriticalChance(Weapon& w) { w.CriticalChance += 5; }
void MoreCriticalDamage(Weapon& w) { w.CriticalDamage += 10; }
// Spinner and Blaze turn extra projectiles into hits anyway, so they get the hits directly.
void MoreProjectilesOrHits(Weapon& w) {
  // Two hits stand for one projectile, the same rate as the 2 * NumHitsSubtract in FireRoutine.
  if (w.ConvertsProjectilesToHits())
    w.NumHits += 2;
  else
    w.NumProjectiles += 1;
}
// Declared early because kFiringRows names it, while its body needs kWeaponRows further down.
void Evolve(Weapon& w);  // levels 10 and 20, by weapon (below)

// One level of a firing weapon. The change belongs to the level reached, but the text announces
// the change of the next row: level 2 gives damage while its text promises the extra hit of level
// 3. Moving a row therefore means changing the text of the row before it.
struct FiringRow {
  Change change;
  const char* text;                      // nullptr: the weapon's own announcement (levels 9, 19)
  const char* convertingText = nullptr;  // Spinner and Blaze, where their text differs
};

// Row i is reached at level i + 2; level 21 and any level outside 2..20 use the last row.
constexpr FiringRow kFiringRows[] = {
    {MoreDamage, "+1 관통"},                       // 2
    {OneMoreHit, "+5% 크기"},                      // 3
    {BiggerScale, "+1 투사체", "+2 관통"},         // 4
    {MoreProjectilesOrHits, "+5% 치명타 확률"},    // 5
    {MoreCriticalChance, "+20% 공격력"},           // 6
    {MoreDamage, "+10% 치명타 피해"},              // 7
    {MoreCriticalDamage, "-5% 쿨타임"},            // 8
    {ShorterCooldown, nullptr},                    // 9 (after the floor test)
    {Evolve, "+20% 공격력"},                       // 10
    {MoreDamage, "+1 관통"},                       // 11
    {OneMoreHit, "-5% 쿨타임"},                    // 12
    {ShorterCooldown, "+5% 치명타 확률"},          // 13
    {MoreCriticalChance, "+1 투사체", "+2 관통"},  // 14
    {MoreProjectilesOrHits, "+5% 크기"},           // 15
    {BiggerScale, "+20% 공격력"},                  // 16
    {MoreDamage, "+10% 치명타 피해"},              // 17
    {MoreCriticalDamage, "+20% 공격력"},           // 18
    {MoreDamage, nullptr},                         // 19
    {Evolve, "최고 레벨! +20% 공격력"},            // 20
    {MoreDamage, "최고 레벨! +20% 공격력"},        // 21 and past
};
constexpr int kFirstRowLevel = 2;
constexpr int kRowCount = static_cast<int>(std::size(kFiringRows));

const FiringRow& FiringRowFor(int level) {
  // With 20 rows this holds for levels 2 to 20: level 5 gives index 3 and level 20 index 18. Level
  // 21 fails the test and takes index 19.
  const bool tabled = level >= kFirstRowLevel && level < kFirstRowLevel + kRowCount - 1;
  return kFiringRows[tabled ? level - kFirstRowLevel : kRowCount - 1];
}

// The weapon's own rows (levels 9, 10, 19 and 20) are part of its kind; a name of no firing kind
// has none.
const WeaponEvolutions* RowsOf(const std::string& name) {
  const WeaponKind* kind = WeaponKindNamed(name);
  return kind && kind->Fires() ? &kind->evolutions : nullptr;
}

// The evolution changes the record the name stands for; a name without evolutions has none.
void Evolve(Weapon& w) {
  const WeaponEvolutions* rows = RowsOf(w.Name);
  if (!rows) return;
  Weapon* target = Weapon::GetWeaponByName(w.Name);
  if (!target) return;
  (w.Level == kFirstEvolutionLevel ? rows->firstEvolution : rows->secondEvolution)(*target);
}

// ---------------------------------------------------------------- passive items

using HeroStep = void (*)(Health* hero);
using Unlock = void (*)(const std::vector<Weapon*>& weapons);  // every active record

template <bool Weapon::*Flag>
void SetOnEvery(const std::vector<Weapon*>& weapons) {
  for (Weapon* w : weapons) w->*Flag = true;
}
template <bool RunSwitches::*Flag>
void SetForTheRun(const std::vector<Weapon*>&) {
  RunModifiers::Current().*Flag = true;
}

void HealAThird(Health* hero) {
  if (hero) hero->HealAThird();
}
void MoreHp(Health* hero) {
  if (!hero) return;
  hero->currentHp *= 1.1f;
  hero->maxHp *= 1.1f;
}

void MoreDamageBonus(Health*) { RunModifiers::Current().BonusDamage += 0.3f; }

void MoreCriticalChanceBonus(Health*) { RunModifiers::Current().BonusCriticalChance += 5; }
void MoreCriticalDamageBonus(Health*) { RunModifiers::Current().BonusCriticalDamage += 20; }

void WiderGemRadius(Health*) { RunModifiers::Current().BonusGemRadius += 0.2f; }
void MoreExp(Health*) { RunModifiers::Current().BonusExp += 0.1f; }

void FasterProjectiles(Health*) { RunModifiers::Current().BonusProjectileSpeed *= 1.1f; }
void MoreHitsOnEvery(Health*) {
  if (engine::Scene* scene = engine::ActiveScene())
    for (Weapon* w : scene->FindAll<Weapon>()) w->NumHits += 2;
}
void OneMoreProjectileOnEvery(const std::vector<Weapon*>& weapons) {
  for (Weapon* w : weapons) w->NumProjectiles += 1;
}

// Each step's text announces the step after it: the odd text names the even step and back. The
// first gain is an odd step, so before it the card shows the even text.
struct PassiveRows {
  const char* name;
  // Here odd and even name the alternating steps, not the parity of the level: the unlock at level
  // 5 shifts the order, so level 6 is an odd step and level 7 an even one.
  HeroStep odd;
  const char* oddText;
  HeroStep even;
  const char* evenText;
  const char* level5Announcement;  // written at level 4
  Unlock level5;
  const char* afterLevel5;
  const char* level10Announcement;  // written at level 9
  Unlock level10;
};

constexpr PassiveRows kPassiveRows[] = {
    {.name = "Heart",
     .odd = HealAThird,
     .oddText = "+10% 최대 체력",
     .even = MoreHp,
     .evenText = "체력 회복",
     .level5Announcement = "+1% 초당 체력 회복",
     .level5 = SetForTheRun<&RunSwitches::isRegen>,
     .afterLevel5 = "체력 회복",
     .level10Announcement = "적 최대체력 -5%",
     .level10 = SetForTheRun<&RunSwitches::isDecrease>},
    {.name = "Damage",
     .odd = MoreDamageBonus,
     .oddText = "+30% 공격력",
     .even = MoreDamageBonus,
     .evenText = "+30% 공격력",
     .level5Announcement = "체력이 30%보다 적으면 +50% 공격력",
     .level5 = SetOnEvery<&Weapon::isBerserk>,
     .afterLevel5 = "+30% 공격력",
     .level10Announcement = "체력이 최대 체력의 5% 보다 낮으면 처형",
     .level10 = SetForTheRun<&RunSwitches::isExecuted>},
    {.name = "Critical",
     .odd = MoreCriticalChanceBonus,
     .oddText = "+20% 치명타 피해",
     .even = MoreCriticalDamageBonus,
     .evenText = "+5% 치명타 확률",
     .level5Announcement = "체력이 30%보다 적으면 +50% 치명타 공격력",
     .level5 = SetOnEvery<&Weapon::isBerserkCritical>,
     .afterLevel5 = "+5% 치명타 확률",
     .level10Announcement = "+1% 즉사 확률",
     .level10 = SetForTheRun<&RunSwitches::isInstanceDeath>},
    {.name = "Magnet",
     .odd = WiderGemRadius,
     .oddText = "+10% 경험치",
     .even = MoreExp,
     .evenText = "+20% 획득 반경",
     .level5Announcement = "높은 등급의 보석 출현",
     .level5 = SetForTheRun<&RunSwitches::isGemUpgrade>,
     .afterLevel5 = "+20% 획득 반경",
     .level10Announcement =
         "적을 처치하면 10% 확률로 주변의 적에게 적 최대 체력의 50%의 피해를 주며 폭발한다",
     .level10 = SetForTheRun<&RunSwitches::isExplode>},
    {.name = "Projectile",
     .odd = FasterProjectiles,
     .oddText = "+2 관통",
     .even = MoreHitsOnEvery,
     .evenText = "+10% 투사체 속도",
     .level5Announcement = "+1 투사체",
     .level5 = OneMoreProjectileOnEvery,
     .afterLevel5 = "+10% 투사체 속도",
     .level10Announcement = "밀어내기",
     .level10 = SetForTheRun<&RunSwitches::isKnockback>},
};

const PassiveRows* PassiveRowsOf(const std::string& name) {
  for (const PassiveRows& rows : kPassiveRows)
    if (name == rows.name) return &rows;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- Weapon

void Weapon::SetInfo(const std::string& text) {
  if (engine::Text* info = Info.Get()) info->text = text;
}

const std::string& Weapon::InfoText() const {
  // The function returns a reference, so the empty answer needs an object that outlives the call.
  static const std::string none;
  const engine::Text* info = Info.Get();
  return info ? info->text : none;
}

void Weapon::LevelUp() {
  if (Level >= LevelMax) {
    Damage *= kStepFactor;
    engine::log::Info("Max Level");
    return;
  }
  Level += 1;
  engine::log::Info("Level : {}", Level);
  if (Level == kCooldownLevel && static_cast<double>(Cooldown) < kCooldownFloor) {
    engine::log::Info("Cooldown < 0.1!");
    return;  // the level counts; the level-8 text stays
  }
  const FiringRow& row = FiringRowFor(Level);
  row.change(*this);
  if (row.text) {
    SetInfo(row.convertingText && ConvertsProjectilesToHits() ? row.convertingText : row.text);
  } else if (const WeaponEvolutions* rows = RowsOf(Name)) {
    SetInfo(Level == kSecondNamedTextLevel ? rows->level19Text : rows->level9Text);
  }
}

void Weapon::PassiveLevelUp(const std::string& name) {
  // Gathered for the unlocks at 5 and 10, which act on every active record, owned or not.
  const std::vector<Weapon*> weapons = Object().GetScene()->FindAll<Weapon>();
  // Unlike LevelUp, a call at the cap changes nothing.
  if (Level >= PassiveLevelMax) {
    engine::log::Info("Max Level");
    return;
  }
  Level += 1;
  engine::log::Info("Level : {}", Level);
  const PassiveRows* rows = PassiveRowsOf(name);
  switch (Level) {
    case 2:
    case 7:
      EvenPassiveLevelUp(name, EnemyTarget::HeroHealth());
      break;
    case 3:
    case 6:
    case 8:
      OddPassiveLevelUp(name, EnemyTarget::HeroHealth());
      break;
    case 4:
      // The step writes evenText first, so the lines after it must stay after it for the
      // announcement of level 5 to remain. A name without a table ends with the plain fallback.
      EvenPassiveLevelUp(name, EnemyTarget::HeroHealth());
      SetInfo("레벨 5");
      if (rows) SetInfo(rows->level5Announcement);
      break;
    case 5:
      if (!rows) break;
      rows->level5(weapons);
      SetInfo(rows->afterLevel5);
      break;
    case 9:
      EvenPassiveLevelUp(name, EnemyTarget::HeroHealth());
      if (rows) SetInfo(rows->level10Announcement);
      break;
    case 10:
      if (rows) rows->level10(weapons);
      SetInfo("최고 레벨!");
      break;
    default:
      // With PassiveLevelMax at 11, level 11 comes here: it counts and changes the text but gives
      // no bonus.
      SetInfo("최고 레벨!!!");
      break;
  }
}

void Weapon::AnnounceFirstPassiveGain() {
  if (const PassiveRows* rows = PassiveRowsOf(Name)) SetInfo(rows->evenText);
}

// Applies the step, then its announcement; a name without a table leaves both alone.
void Weapon::OddPassiveLevelUp(const std::string& name, Health* health) {
  if (const PassiveRows* rows = PassiveRowsOf(name)) {
    rows->odd(health);
    SetInfo(rows->oddText);
  }
}

// Levels 4 and 9 overwrite the text this leaves, while levels 2 and 7 keep it.
void Weapon::EvenPassiveLevelUp(const std::string& name, Health* health) {
  if (const PassiveRows* rows = PassiveRowsOf(name)) {
    rows->even(health);
    SetInfo(rows->evenText);
  }
}

}  // namespace game
