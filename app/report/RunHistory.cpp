/*
 * Samples the run under way into `current_` and turns the runs into JSON entries. A change of
 * scene closes the old run: one that was started gets its end figures and moves to `finished_`,
 * any other is dropped, and a main scene then opens a new one. Within a run the start figures, the
 * death and the result dialog are caught once, while level, relics and weapon damage are refreshed
 * as play goes on. The report is built from these copies, so a finished run needs nothing from its
 * scene.
 */
#include "app/report/RunHistory.h"

#include "engine/loop/Engine.h"
#include "engine/store/Settings.h"
#include "game/combat/Health.h"
#include "game/core/DialogManager.h"
#include "game/core/DummySceneReloader.h"
#include "game/core/GameHolds.h"
#include "game/core/RunModifiers.h"
#include "game/core/TimeManager.h"
#include "game/levels/LevelManager.h"
#include "game/meta/LegacyManager.h"
#include "game/meta/PlayerMetaData.h"
#include "game/meta/ShopManager.h"
#include "game/player/CharacterController.h"
#include "game/player/Player.h"
#include "game/relics/RelicManager.h"
#include "game/treasure/TreasureSpawnManager.h"
#include "game/weapons/Weapon.h"

namespace app {

void RunHistory::Begin(engine::Scene& scene) {
  current_ = Run{};  // not emplace(): clang 14 deems a nested class with member defaults unfit
  // The weapons are listed once, when the scene is first seen; AfterFrame then keeps each record's
  // level and damage up to date.
  for (game::Weapon* w : scene.FindAll<game::Weapon>())
    current_->records.push_back({w, w->Name, 0, 0});
}

// The order of the steps matters: the scene change comes first, so that nothing of the new scene
// is sampled into the old run, and the death block sets `points` before the kills are refreshed,
// which stops that refresh.
void RunHistory::AfterFrame(engine::Engine& engine) {
  engine::Scene& scene = engine.ActiveScene();
  if (&scene != scene_) {
    scene_ = &scene;
    if (current_ && current_->started) {
      // The figures are read before the log is cleared, or the entry would show an empty log. A
      // scene that ends without a started run skips both, so its lines count towards the next run.
      current_->end = EndFigures();
      log_.Clear();
      finished_.push_back(std::move(*current_));
    }
    current_.reset();
    if (scene.Name() == game::kMainScene) Begin(scene);
  }
  if (!current_) return;
  Run& run = *current_;
  // The start button raises the hero to level 1 once the cat's ability is applied.
  if (!run.started && game::LevelManager::HasInstance() &&
      game::LevelManager::Instance().Level() >= 1) {
    // Set once, so the start figures and stored levels are those of the first frame seen at level
    // 1 or above, whatever changes later.
    run.started = true;
    run.start = StartFigures();
    run.legacyLevels = LegacyLevels();
    run.cat = game::ShopManager::HasInstance() ? game::ShopManager::Instance().catIndex : 0;
  }
  const bool alive = game::Player::HasInstance();
  // Until a hero has been seen, a frame without one is not taken for a death.
  if (alive) run.heroSeen = true;
  if (run.heroSeen && !alive && !run.timeOfDeath && game::TimeManager::HasInstance()) {
    run.timeOfDeath = game::TimeManager::Instance().ElapsedTime();
    // The hero's object went at the end of that frame, and its award with it.
    run.points = game::PlayerMetaData::LegacyPoints;
    run.kills = game::PlayerMetaData::KillsCounted;
    // What the save file holds: nothing when the award was kept in memory only.
    if (engine::Settings().IsPersistent()) {
      run.storedPoints = engine::Settings().GetInt(game::kLegacyPointsKey, 0);
      run.storedTotalPoints = engine::Settings().GetInt(game::kTotalLegacyPointsKey, 0);
    }
  }
  if (!run.resultShown && run.timeOfDeath && game::DialogManager::HasInstance() &&
      game::GameHolds::Holds(game::Holder::Result)) {
    run.resultShown = true;
    ++resultsShown_;
  }
  // Once the points are in, the kills are the ones they were counted from: later deaths (the
  // projectiles still in flight) earn nothing, and the entry's three numbers agree.
  if (!run.points) run.kills = game::PlayerMetaData::EnemiesKilled;
  if (game::TreasureSpawnManager::HasInstance())
    run.chestsOpened = game::TreasureSpawnManager::Instance().chestsOpened;
  if (game::RelicManager::HasInstance()) {
    const game::RelicManager& relics = game::RelicManager::Instance();
    run.bossesKilled = relics.relicsDropped;  // every boss that dies drops one relic
    static constexpr const char* kKinds[] = {"ribbon", "shoes", "balloon", "hat"};
    // Copies only the picks not yet held: with 2 in `run.relics` and 3 in `picked`, just index 2
    // is added. This relies on `picked` growing only at its end during a run.
    for (size_t i = run.relics.size(); i < relics.picked.size(); ++i)
      run.relics.emplace_back(game::GradeName(relics.picked[i].grade),
                              kKinds[relics.picked[i].kind]);
  }
  if (game::LevelManager::HasInstance()) run.level = game::LevelManager::Instance().Level();
  // A weapon that has gone leaves its reference empty, and its record keeps the last level and
  // damage sampled.
  for (Record& r : run.records)
    if (const game::Weapon* w = r.weapon.Get()) {
      r.level = w->Level;
      r.damage = w->damageDealt;
    }
}

RunHistory::Run::End RunHistory::EndFigures() const {
  Run::End end;
  engine::ResidentMemory memory;
  // A failed reading leaves `memory` unset, which Entry shows as null and not as zero.
  if (engine::ReadResidentMemory(memory)) end.memory = memory;
  end.logLines = log_.Lines();
  end.logDistinctLines = log_.DistinctLines();
  end.logMostRepeated = log_.MostRepeated(kMostRepeatedShown);
  return end;
}

nlohmann::json RunHistory::LegacyLevels() {
  using L = game::LegacyManager;
  nlohmann::json levels = nlohmann::json::object();
  for (int row = 0; row < L::kUpgradeCount; ++row)
    if (const int level = engine::Settings().GetInt(L::UpgradeName(row), 0); level > 0)
      levels[L::UpgradeName(row)] = level;
  return levels;
}

nlohmann::json RunHistory::StartFigures() {
  const game::RunModifiers& run = game::RunModifiers::Current();
  nlohmann::json start = {{"bonus_damage", run.BonusDamage},
                          {"bonus_critical_chance", run.BonusCriticalChance},
                          {"bonus_critical_damage", run.BonusCriticalDamage},
                          {"bonus_projectile_speed", run.BonusProjectileSpeed},
                          {"bonus_gem_radius", run.BonusGemRadius},
                          {"bonus_exp", run.BonusExp},
                          {"bonus_num_hits", run.BonusNumHits}};
  // Without a hero, or without one of these behaviours on it, the key is left out and not written
  // as null.
  if (game::Player::HasInstance()) {
    const engine::SceneObject& hero = game::Player::Instance().Object();
    if (const auto* health = hero.GetBehaviour<game::Health>()) start["max_hp"] = health->maxHp;
    if (const auto* cc = hero.GetBehaviour<game::CharacterController>())
      start["max_speed"] = cc->MaxSpeed;
    if (const auto* meta = hero.GetBehaviour<game::PlayerMetaData>())
      start["legacy_coe"] = meta->LegacyCoe;
  }
  return start;
}

// `end` is passed apart from `run` because a run under way has none of its own yet: Entries takes
// fresh figures for it, and AddLatestWeapons passes empty ones.
nlohmann::json RunHistory::Entry(const Run& run, const Run::End& end) {
  nlohmann::json repeated = nlohmann::json::array();
  for (const engine::LogTally::Count& c : end.logMostRepeated)
    repeated.push_back({{"line", c.line}, {"count", c.count}});
  auto megabytes = [&](double engine::ResidentMemory::*field) {
    return end.memory ? nlohmann::json((*end.memory).*field) : nullptr;
  };
  nlohmann::json weapons = nlohmann::json::object(), damage = nlohmann::json::object();
  nlohmann::json relics = nlohmann::json::array();
  for (const auto& [grade, kind] : run.relics) relics.push_back({{"grade", grade}, {"kind", kind}});
  for (const Record& r : run.records) {
    // A weapon at level 0 is left out of `weapons`, but damage it dealt still shows: level 0 with
    // 12.5 damage appears in `damage` alone.
    if (r.level > 0) weapons[r.name] = r.level;
    if (r.level > 0 || r.damage > 0) damage[r.name] = r.damage;
  }
  return {{"time_of_death", run.timeOfDeath ? nlohmann::json(*run.timeOfDeath) : nullptr},
          {"kills", run.kills},
          {"level", run.level},
          {"weapons", weapons},
          {"damage_by_weapon", damage},
          {"legacy_levels", run.legacyLevels},
          {"cat", run.cat},
          {"start", run.start},
          {"chests_opened", run.chestsOpened},
          {"relics", relics},
          {"bosses_killed", run.bossesKilled},
          {"points", run.points ? nlohmann::json(*run.points) : nullptr},
          {"stored_points", run.storedPoints ? nlohmann::json(*run.storedPoints) : nullptr},
          {"stored_total_points",
           run.storedTotalPoints ? nlohmann::json(*run.storedTotalPoints) : nullptr},
          {"rss_mb", megabytes(&engine::ResidentMemory::currentMb)},
          {"peak_rss_mb", megabytes(&engine::ResidentMemory::peakMb)},
          {"log_lines", end.logLines},
          {"log_distinct_lines", end.logDistinctLines},
          {"log_most_repeated", repeated}};
}

void RunHistory::AddLatestWeapons(nlohmann::json& report) const {
  // The run in the current main scene comes first, then the last finished one, then a blank run,
  // which gives two empty objects. Empty end figures do here, as neither key uses them.
  const nlohmann::json latest = current_             ? Entry(*current_, {})
                                : !finished_.empty() ? Entry(finished_.back(), {})
                                                     : Entry(Run{}, {});
  report["weapons"] = latest["weapons"];
  report["damage_by_weapon"] = latest["damage_by_weapon"];
}

nlohmann::json RunHistory::Entries() const {
  nlohmann::json runs = nlohmann::json::array();
  // Each finished run has its `end`, since AfterFrame sets it before the move into `finished_`.
  for (const Run& run : finished_) runs.push_back(Entry(run, *run.end));
  if (current_ && current_->started) runs.push_back(Entry(*current_, EndFigures()));
  return runs;
}

}  // namespace app
