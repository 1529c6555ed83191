// One whole simulated frame of the real main scene in a heavy fight: a crowd of the spawner's
// foes at their real sizes around the hero (bench/CrowdScene.h) while all seven firing weapons,
// each gained to level 21 as level-up choices would, fire into them: volleys, projectile flight
// and every evolution, hits with their damage numbers, gems-to-come.
//
// Reports ms per frame, projectiles in flight (at the end, and the fewest and most over the
// timed frames), damage dealt per frame (the projectiles keep hitting), foes alive, the physics
// contacts (pairs whose boxes overlap, and those touching), allocations per frame in steady play
// (pools that grew to the fight's needs during the settling frames stay grown) and this case's
// peak resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/CrowdScene.h"
#include "engine/scene/Scene.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponKinds.h"
#include "game/weapons/WeaponProjectile.h"

namespace {

constexpr int kLevel = 21;
// Foes that take every hit without dying keep the crowd whole: the frame is the cost of hitting
// it (deaths cost the same as in the game's kills).
constexpr float kToughFoe = 1e9f;
// In a crowd this packed every projectile would spend its hits in its first step; piercing the
// whole crowd, each flies its full lifetime, hitting all the way: the most projectiles and
// contacts the weapons can make.
constexpr int kPierce = 100000;
constexpr int kFightFrames = 300;  // volleys reach their steady rate and the pools their size

size_t ProjectilesInFlight(engine::Engine& engine) {
  size_t n = 0;
  for (const game::WeaponProjectile* p : engine.ActiveScene().FindAll<game::WeaponProjectile>())
    n += p->Object().ActiveInHierarchy();
  return n;
}

double DamageDealt(const std::vector<engine::Ref<game::Weapon>>& weapons) {
  double total = 0;
  for (const engine::Ref<game::Weapon>& w : weapons)
    if (w) total += w->damageDealt;
  return total;
}

void BM_WeaponsFrame(benchmark::State& state) {
  const int volleyFactor = static_cast<int>(state.range(0));
  const int crowd = static_cast<int>(state.range(1));
  bench::StartPeakResident();
  bench::CrowdScene scene;
  if (!scene.Error().empty()) {
    state.SkipWithError(scene.Error().c_str());
    return;
  }
  game::PlayerWeapons& inventory = game::PlayerWeapons::Instance();
  std::vector<engine::Ref<game::Weapon>> weapons;
  for (const game::WeaponKind& kind : game::WeaponKinds())
    if (game::Weapon* w = kind.Fires() ? game::Weapon::GetWeaponByName(kind.name) : nullptr) {
      for (int level = 0; level < kLevel; ++level) inventory.GainWeapon(*w);
      w->NumHits += kPierce;
      w->NumProjectiles *= volleyFactor;
      w->MultiProjectileDelay = 0;  // a multiplied volley leaves at once
      weapons.emplace_back(w);
    }
  scene.PlaceCrowd(crowd, kToughFoe);
  for (int i = 0; i < kFightFrames; ++i) scene.Frame();

  // Projectiles are counted after every timed frame, off the clock, and the allocations the
  // count makes are not the frame's.
  size_t fewest = ProjectilesInFlight(scene.Engine()), most = fewest;
  uint64_t countingAllocations = 0;
  const double damage = DamageDealt(weapons);
  const uint64_t allocations = bench::Allocations();
  for (auto _ : state) {
    scene.Frame();
    state.PauseTiming();
    const uint64_t before = bench::Allocations();
    const size_t inFlight = ProjectilesInFlight(scene.Engine());
    countingAllocations += bench::Allocations() - before;
    fewest = std::min(fewest, inFlight);
    most = std::max(most, inFlight);
    state.ResumeTiming();
  }
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::Allocations() - allocations - countingAllocations),
      benchmark::Counter::kAvgIterations);
  state.counters["projectiles"] = static_cast<double>(ProjectilesInFlight(scene.Engine()));
  state.counters["projectiles_min"] = static_cast<double>(fewest);
  state.counters["projectiles_max"] = static_cast<double>(most);
  state.counters["damage_per_frame"] =
      benchmark::Counter(DamageDealt(weapons) - damage, benchmark::Counter::kAvgIterations);
  state.counters["live_foes"] = static_cast<double>(bench::CrowdScene::LiveFoes());
  state.counters["contacts"] = static_cast<double>(scene.Physics().ContactCount());
  state.counters["touching"] = static_cast<double>(scene.Physics().TouchingCount());
  state.counters["peak_rss_MB"] = bench::PeakResidentMegabytes();
  if (bench::CrowdScene::LiveFoes() != static_cast<size_t>(crowd)) {
    const std::string error =
        "the crowd did not hold: " + std::to_string(bench::CrowdScene::LiveFoes()) + " live foes";
    state.SkipWithError(error.c_str());
  }
}
// The first argument multiplies every volley: 1 is the game's own level-21 weapons (their
// lifetimes and the 6.3-unit leash keep some 50 to 100 projectiles in flight), 25 about a
// thousand. The second is the crowd's size.
BENCHMARK(BM_WeaponsFrame)
    ->ArgNames({"volley", "foes"})
    ->Args({1, 2000})
    ->Args({25, 2000})
    ->Args({25, 5000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
