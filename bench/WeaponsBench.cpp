// One whole simulated frame of the real main scene in a heavy fight: 2,000 foes crowding the
// hero (bench/CrowdScene.h) while all seven firing weapons, each gained to level 21 as level-up
// choices would, fire into them: volleys, projectile flight and every evolution, hits with
// their damage numbers, deaths, gems-to-come and the spawner's waves.
//
// Reports ms per frame, projectiles in flight, foes alive, the physics contacts (pairs whose
// boxes overlap, and those touching) and allocations per frame in steady play (pools that grew to
// the fight's needs during the settling frames stay grown).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/CrowdScene.h"
#include "game/enemies/Targettable.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponProjectile.h"

namespace {

constexpr const char* kFiringWeapons[] = {"Sword", "Spinner", "Helix",       "Boomerang",
                                          "Blaze", "Coin",    "PixelMissile"};
constexpr int kLevel = 21;
// Foes that take every hit without dying keep the crowd at 2,000: the frame is the cost of
// hitting it (deaths cost the same as in BM_SimulationFrame's kills by contact).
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

void BM_WeaponsFrame(benchmark::State& state) {
  const int volleyFactor = static_cast<int>(state.range(0));
  bench::CrowdScene scene;
  if (!scene.Error().empty()) {
    state.SkipWithError(scene.Error().c_str());
    return;
  }
  game::PlayerWeapons& inventory = game::PlayerWeapons::Instance();
  for (const char* name : kFiringWeapons)
    if (game::Weapon* w = game::Weapon::GetWeaponByName(name)) {
      for (int level = 0; level < kLevel; ++level) inventory.GainWeapon(*w);
      w->NumHits += kPierce;
      w->NumProjectiles *= volleyFactor;
      w->MultiProjectileDelay = 0;  // a multiplied volley leaves at once
    }
  scene.PlaceCrowd(2000, kToughFoe);
  for (int i = 0; i < kFightFrames; ++i) scene.Frame();

  const uint64_t allocations = bench::Allocations();
  for (auto _ : state) scene.Frame();
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::Allocations() - allocations), benchmark::Counter::kAvgIterations);
  state.counters["projectiles"] = static_cast<double>(ProjectilesInFlight(scene.Engine()));
  state.counters["live_foes"] = static_cast<double>(game::Targettable::AllTargets().size());
  state.counters["contacts"] = static_cast<double>(scene.Physics().ContactCount());
  state.counters["touching"] = static_cast<double>(scene.Physics().TouchingCount());
  state.counters["peak_rss_MB"] = bench::PeakResidentMegabytes();
}
// The argument multiplies every volley: 1 is the game's own level-21 weapons (their lifetimes
// and the 6.3-unit leash keep some 50 to 100 projectiles in flight), 25 about a thousand.
BENCHMARK(BM_WeaponsFrame)->Arg(1)->Arg(25)->Unit(benchmark::kMillisecond);

}  // namespace
