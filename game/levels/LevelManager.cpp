/*
 * Turns deaths into gems, gems into levels and levels into weapon offers. HearDeath has SpawnGem
 * drop a pooled gem where a foe fell, and collected gems raise exp. ExpCalc compares the recorded
 * experience with the threshold each frame and calls LevelUp, which pays the threshold, draws
 * offers into weaponHash through RandomItemPopup and passes them to the dialog.
 * DialogManager::StartGame also calls LevelUp directly, for the run's first choice.
 */
#include "game/levels/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/core/DeathEvents.h"
#include "game/core/DialogManager.h"
#include "game/core/RunModifiers.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/Weapon.h"

namespace game {

void LevelManager::Describe(engine::KindBuilder<LevelManager>& kind) {
  kind.Field("levelMax", &LevelManager::levelMax)
      .Field("levelUpExp", &LevelManager::levelUpExp)
      .Range(0.01, 1e6)
      .Field("frontExpBar", &LevelManager::frontExpBar)
      .Field("backExpBar", &LevelManager::backExpBar)
      .Field("lvlText", &LevelManager::lvlText)
      .Field("lvlResultText", &LevelManager::lvlResultText)
      .Field("GemTemplates", &LevelManager::GemTemplates)
      .Field("LevelUpSound", &LevelManager::LevelUpSound)
      .Field("allWeapons", &LevelManager::allWeapons)
      .Field("ChestPageNum", &LevelManager::ChestPageNum)
      .Range(1, 3);
}

// ---- gems ----

Gem::KIND LevelManager::GemKindForRoll(int r, bool isGemUpgrade) {
  // The limits are cumulative. A roll of 94 is blue without the upgrade, but yellow with it.
  const int blueBelow = isGemUpgrade ? 84 : 95, redBelow = isGemUpgrade ? 94 : 98;
  if (r < blueBelow) return Gem::KIND::BLUE;
  if (r < redBelow) return Gem::KIND::RED;
  return Gem::KIND::YELLOW;
}

// SpawnGem takes gems from this queue and Gem::ReturnToPool puts them back through the same
// mapping, so both ends change together.
PoolQueue& LevelManager::QueueOf(ObjectPoolManager& pools, Gem::KIND kind) {
  switch (kind) {
    case Gem::KIND::BLUE:
      return pools.blueGemQueue;
    case Gem::KIND::RED:
      return pools.redGemQueue;
    case Gem::KIND::YELLOW:
      break;
  }
  return pools.yellowGemQueue;
}

void LevelManager::SpawnGem(engine::Vec2 pos) {
  const int r = engine::GlobalRandom().Range(0, 100);
  const Gem::KIND kind = GemKindForRoll(r, RunModifiers::Current().isGemUpgrade);
  ObjectPoolManager& pools = ObjectPoolManager::Instance();
  engine::SceneObject* gem = pools.DequeueObject(QueueOf(pools, kind));
  gemGO = gem;
  if (!gem) return;  // an empty pool without a template: the pool has said so once
  gem->SetPosition({pos.x, pos.y, 0});
  // Set at every drop, because a pooled gem still carries the radius of its last use. A
  // BonusGemRadius of 1 gives a reach of 1 unit; gems already lying on the field keep theirs when
  // the bonus grows.
  if (Gem* behaviour = gem->GetBehaviour<Gem>())
    behaviour->gemRadius = (1 + RunModifiers::Current().BonusGemRadius) * 0.5f;
}

// ---- levels ----

std::string LevelManager::LevelText(float level) {
  return fmt::format("Lv.{}", static_cast<long long>(level));
}

std::string LevelManager::ResultLevelText(float level) {
  return fmt::format("레벨 : {}", static_cast<long long>(level));
}

void LevelManager::OnStart() {
  level = 0;
  // A placeholder until the first ExpCalc records the real value. With the default threshold of 10
  // it shows a tenth of the bar and is too low to level up.
  currentExp = 1;
  SetBar(1 / levelUpExp);
  WriteLevelTexts();
  // A list filled in by the scene data is kept; only an empty one is gathered from the scene.
  if (allWeapons.empty())
    for (Weapon* w : Object().GetScene()->FindAll<Weapon>()) allWeapons.emplace_back(w);
}

void LevelManager::ExpCalc(float e) {
  // Tests the previous record before storing the new one. With a threshold of 10, an exp of 12 is
  // recorded in one frame and levels up in the next, leaving 2 in exp and a threshold of 14.
  if (currentExp >= levelUpExp) LevelUp();
  currentExp = e;
  SetBar(e / levelUpExp);
  WriteLevelTexts();
}

void LevelManager::LevelUp() {
  level += 1;
  SoundManager::Play(LevelUpSound);
  WriteLevelTexts();
  engine::log::Info("Level Up! Level : {}", static_cast<long long>(level));
  // Has to come before the threshold is raised, since the level costs the old one. The floor of
  // zero matters for the first level-up of a run, which comes at exp 0 and would otherwise leave
  // -10.
  exp = exp - levelUpExp > 0 ? exp - levelUpExp : 0;
  levelUpExp += kThresholdStep;
  SetBar(0);
  // RandomItemPopup draws until the list is long enough, so offers left from the last level would
  // count as new ones.
  weaponHash.clear();
  RandomItemPopup();
  engine::log::Info("HashCount : {}", weaponHash.size());
  if (Dialog_TreasureChest* dialog = DialogManager::Instance().Dialog_TreasureChest.Get())
    dialog->LevelPopup(weaponHash);
  else
    engine::log::WarningOnce("DialogManager has no Dialog_TreasureChest; the offers are not shown");
}

// With a PassiveLevelMax of 10, a passive item can still be offered at Level 8 but not at 9.
// Firing weapons have no upper limit here.
bool LevelManager::IsEligible(const Weapon& weapon) {
  if (weapon.targetting != Weapon::TARGETTING::PASSIVE) return true;
  return !PlayerWeapons::Instance().EquippedWeapons.empty() &&
         weapon.Level < weapon.PassiveLevelMax - 1;
}

void LevelManager::RandomItemPopup() {
  // The draw only ends once enough distinct weapons qualify; with fewer in the scene it would
  // never end, so it settles for all there are.
  size_t wanted = static_cast<size_t>(std::ceil(ChestPageNum)), eligible = 0;
  for (const engine::Ref<Weapon>& w : allWeapons) {
    bool seen = false;
    for (const engine::Ref<Weapon>& earlier : allWeapons) {
      // Compares addresses to stop at the entry itself, so just the entries before it are
      // searched. A weapon listed twice is thus counted once; counted twice, it could set a target
      // the draw below never reaches.
      if (&earlier == &w) break;
      seen = seen || earlier == w;
    }
    if (w && !seen && IsEligible(*w)) ++eligible;
  }
  if (eligible < wanted) {
    engine::log::WarningOnce("LevelManager: only {} weapons can be offered, not {}", eligible,
                             wanted);
    wanted = eligible;
  }
  // Draws at random and throws away empty, ineligible and repeated picks. It ends because `wanted`
  // is at most the number of distinct eligible weapons; when that is 0 the loop is skipped, and no
  // roll is made on an empty list.
  while (weaponHash.size() < wanted) {
    const int i = engine::GlobalRandom().Range(0, static_cast<int>(allWeapons.size()));
    const engine::Ref<Weapon>& drawn = allWeapons[static_cast<size_t>(i)];
    if (!drawn || !IsEligible(*drawn)) continue;
    bool already = false;
    for (const engine::Ref<Weapon>& offer : weaponHash) already = already || offer == drawn;
    if (!already) weaponHash.push_back(drawn);
  }
}

void LevelManager::WriteLevelTexts() {
  // Written at every check; formatted only when the level or the widgets changed.
  if (level == writtenLevel_ && lvlText == writtenText_ && lvlResultText == writtenResultText_)
    return;
  // writtenLevel_ starts at -1, so the first call at level 0 still writes the texts.
  writtenLevel_ = level;
  writtenText_ = lvlText;
  writtenResultText_ = lvlResultText;
  if (engine::Text* text = lvlText.Get()) text->text = LevelText(level);
  if (engine::Text* text = lvlResultText.Get()) text->text = ResultLevelText(level);
}

void LevelManager::SetBar(float fill) {
  // An image shows 0 to 1 of itself; a check may find more than a full bar just before it
  // levels up.
  if (engine::Image* bar = frontExpBar.Get()) bar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

namespace {

// Every foe leaves a gem where it fell.
void HearDeath(Death& death) {
  if (death.foe) LevelManager::Instance().SpawnGem(death.place);
}
// The variable exists for its initializer, which registers the listener during static
// initialization. HearDeath looks up the LevelManager only when a death arrives, not at
// registration.
[[maybe_unused]] const bool kHearsDeaths = ListenToDeaths(DeathListener::Gem, &HearDeath);

}  // namespace

}  // namespace game
