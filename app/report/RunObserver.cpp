/*
 * Folds what a frame shows of the hero and the targets into one running digest, and notes the
 * death and the largest crowd on the way. AfterFrame carries `digest_` from frame to frame, so the
 * order and number of its calls shape the result as much as the states do. Summary adds the totals
 * kept by the spawner and the box manager, which must still exist when it is called.
 */
#include "app/report/RunObserver.h"

#include <fmt/format.h>

#include <bit>
#include <string>

#include "engine/loop/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/Health.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/enemies/Targettable.h"
#include "game/items/BoxManager.h"
#include "game/meta/PlayerMetaData.h"
#include "game/player/Player.h"

namespace app {
namespace {

constexpr uint64_t kFnvPrime = 0x100000001b3ull;

// Folds the bytes of `word`, lowest first, into FNV-1a hash `h`.
template <class Word>
uint64_t Fold(uint64_t h, Word word) {
  // Shifting takes the bytes by value and not by memory layout, so the machine's byte order does
  // not matter: a 32-bit 1 folds as 1, 0, 0, 0. The word's width does matter, as each byte adds a
  // round.
  for (size_t i = 0; i < sizeof(Word); ++i) {
    h ^= static_cast<uint64_t>(word >> (8 * i)) & 0xff;
    h *= kFnvPrime;
  }
  return h;
}
// The float's exact bits: equal states hash equal on every run, and any change shows.
uint64_t Fold(uint64_t h, float value) { return Fold(h, std::bit_cast<uint32_t>(value)); }

// Only x and y count; a change in z alone leaves the hash as it was.
uint64_t FoldPosition(uint64_t h, const engine::SceneObject& object) {
  const engine::Vec3 p = object.Position();
  return Fold(Fold(h, p.x), p.y);
}

// Padded to a fixed width: 0x1f gives 000000000000001f.
std::string Hex(uint64_t value) { return fmt::format("{:016x}", value); }

}  // namespace

void RunObserver::AfterFrame() {
  const bool heroAlive = game::Player::HasInstance();
  if (heroAlive) heroSeen_ = true;
  if (heroSeen_ && !heroAlive && !deathSecond_) deathSecond_ = engine::Time::GameTime();
  const auto& targets = game::Targettable::AllTargets();
  liveMax_ = std::max(liveMax_, targets.size());

  // Folded in frames without a hero too, so that the frame of the death shows in the digest.
  digest_ = Fold(digest_, static_cast<uint32_t>(heroAlive));
  if (heroAlive) digest_ = FoldPosition(digest_, game::Player::Instance().Object());
  // The targets' list has no order (a removal moves the last one into the gap), so each target
  // is hashed alone and the hashes summed: the same foes in the same states give the same sum
  // in any order.
  uint64_t sum = 0;
  for (const auto& ref : targets) {
    const game::Targettable* target = ref.Get();
    if (!target) continue;
    // Starts from the basis and not from `digest_`, so that a target's hash depends on its own
    // state alone.
    uint64_t h = FoldPosition(RunObserver::kFnvOffsetBasis, target->Object());
    const game::Health* health = healths_.Of(*target);
    // Stands for a target without Health; as a float these bits are a NaN, so they match no
    // ordinary hit points.
    h = health ? Fold(h, health->currentHp) : Fold(h, uint32_t{0xffffffff});
    // The sum wraps at 64 bits, which keeps it free of order; with XOR, two equal targets would
    // cancel out.
    sum += h;
  }
  digest_ = Fold(Fold(digest_, static_cast<uint64_t>(targets.size())), sum);
}

nlohmann::json RunObserver::Summary() const {
  nlohmann::json spawned = {{"waves", 0},       {"rings_kind4", 0},
                            {"rings_kind5", 0}, {"mini_bosses", 0},
                            {"bosses", 0},      {"enemies_by_kind", nlohmann::json::object()}};
  // Without a spawner the zeros above stay, so the report has the same keys either way.
  if (game::EnemySpawnManager::HasInstance()) {
    const game::SpawnCounts& c = game::EnemySpawnManager::Instance().Counts();
    spawned["waves"] = c.waves;
    spawned["rings_kind4"] = c.ringsKind4;
    spawned["rings_kind5"] = c.ringsKind5;
    spawned["mini_bosses"] = c.miniBosses;
    spawned["bosses"] = c.bosses;
    for (int kind = 0; kind < game::kEnemyKinds; ++kind)
      if (c.enemiesByKind[kind] > 0)
        spawned["enemies_by_kind"][std::to_string(kind)] = c.enemiesByKind[kind];
  }
  nlohmann::json items = {{"heart", 0}, {"egg", 0}, {"watermelon", 0}};
  int boxesBroken = 0;
  if (game::BoxManager::HasInstance()) {
    const game::BoxManager& boxes = game::BoxManager::Instance();
    boxesBroken = boxes.boxesBroken;
    items["heart"] = boxes.itemsPicked[game::BoxManager::HEART];
    items["egg"] = boxes.itemsPicked[game::BoxManager::EGG];
    items["watermelon"] = boxes.itemsPicked[game::BoxManager::WATERMELON];
  }
  return {
      {"hero_alive", game::Player::HasInstance()},
      {"death_second", deathSecond_ ? nlohmann::json(*deathSecond_) : nlohmann::json(nullptr)},
      {"kills", game::PlayerMetaData::EnemiesKilled},
      {"live_enemies_end", game::Targettable::AllTargets().size()},
      {"live_enemies_max", liveMax_},
      {"digest", Hex(digest_)},
      {"spawned", spawned},
      {"boxes_broken", boxesBroken},
      {"items", items},
  };
}

}  // namespace app
