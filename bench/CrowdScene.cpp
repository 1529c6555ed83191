#include "bench/CrowdScene.h"

#include <sys/resource.h>

#include <cmath>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/Settings.h"
#include "game/RegisterKinds.h"
#include "game/combat/Health.h"
#include "game/core/TimeManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/levels/LevelManager.h"
#include "game/pools/ObjectPoolManager.h"

namespace bench {
namespace {

constexpr int kSettleFrames = 150;  // the crowd packs against the hero before timing
constexpr float kLeash = 9.5f;      // the largest crowd fits inside the 10-unit recycling leash
constexpr int kLargestCrowd = 5000;
// Child 0's scale that makes kLargestCrowd foes fill the leash's disc at packing density.
const float kCrowdScale = [] {
  constexpr float kPacking = 0.85f, kColliderRadius = 0.36f;
  const float radius = std::sqrt(kPacking * kLeash * kLeash / kLargestCrowd);
  return radius / kColliderRadius;
}();

// Spots along an Archimedean spiral from the hero outwards, one crowd spacing apart along it and
// between its turns, so the largest crowd fills the leash's disc. Neighbours along the spiral are
// taken from the pool one after the other, as a wave's members are.
std::vector<engine::Vec3> CrowdSpots() {
  const float spacing = kLeash * std::sqrt(3.14159265f / kLargestCrowd);
  const float perTurn = spacing / (2 * 3.14159265f);
  std::vector<engine::Vec3> spots;
  float angle = 2 * 3.14159265f;  // start one turn out, clear of the hero
  while (static_cast<int>(spots.size()) < kLargestCrowd) {
    const float r = perTurn * angle;
    spots.push_back({r * std::cos(angle), r * std::sin(angle), 0});
    angle += spacing / std::sqrt(r * r + perTurn * perTurn);
  }
  return spots;
}

// Kinds and sprites are registered before the engine starts, as the game does.
engine::EngineOptions Prepared() {
  engine::log::SetStderrEnabled(false);
  engine::InstallSettings(engine::MakeMemorySettings());
  game::RegisterKinds();
  engine::SpriteLibrary::Global().LoadFolder(PAWSTORM_ASSETS_DIR "/sprites");
  return {.assetsDir = PAWSTORM_ASSETS_DIR};
}

}  // namespace

CrowdScene::CrowdScene() : engine_(Prepared()) {
  engine_.AddSystem(physics_);
  engine_.AddSystem(audio_);
  engine_.AddSystem(render_);
  if (!engine_.LoadScene("MainScene", error_)) return;
  Frame();
  // Play, not menus: past the waiting screen, and no level-up stops the frame for a choice (the
  // gems are still gathered).
  game::TimeManager::Unpause();
  game::LevelManager::Instance().Object().SetActive(false);
  // A hero that outlasts the benchmark, so the crowd keeps pressing on it.
  game::Health* hero = game::EnemyTarget::Instance().Object().GetBehaviour<game::Health>();
  hero->maxHp = hero->currentHp = 1e30f;
}

CrowdScene::~CrowdScene() {
  engine_.Quit();  // an application quit: the hero's teardown asks for no result dialog
  engine_.RemoveSystem(render_);
  engine_.RemoveSystem(audio_);
  engine::log::SetStderrEnabled(true);
}

void CrowdScene::PlaceCrowd(int count, float hitPoints) {
  game::ObjectPoolManager& pools = game::ObjectPoolManager::Instance();
  static const std::vector<engine::Vec3> spots = CrowdSpots();
  for (int i = 0; i < count && i < kLargestCrowd; ++i) {
    engine::SceneObject* foe = pools.DequeueObject(pools.enemyQueue);
    if (!foe) break;
    foe->SetPosition(spots[static_cast<size_t>(i)]);
    foe->Child(0).SetLocalScale({kCrowdScale, kCrowdScale, 1});
    if (game::Health* health = foe->GetBehaviour<game::Health>(); health && hitPoints > 0)
      health->maxHp = health->currentHp = hitPoints;
  }
  for (int i = 0; i < kSettleFrames; ++i) Frame();
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

}  // namespace bench
