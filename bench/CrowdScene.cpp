#include "bench/CrowdScene.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "bench/CrowdLayout.h"
#include "engine/core/Log.h"
#include "engine/physics/Colliders.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/Settings.h"
#include "game/RegisterKinds.h"
#include "game/combat/Health.h"
#include "game/core/TimeManager.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/enemies/EnemyTarget.h"
#include "game/enemies/Targettable.h"
#include "game/levels/LevelManager.h"

namespace bench {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSettleFrames = 150;  // the crowd packs against the hero before timing
// The kinds the spawner sends (3 dresses nothing), in turn, a wave's worth of each: neighbours
// of a kind come out of the pool one after the other, as a wave's members do.
constexpr int kKinds[] = {0, 1, 2, 4, 5};
constexpr int kWave = 6;
// The middle of the floor chunk at the origin (chunks are 10 units square, MapManager).
constexpr engine::Vec3 kMidChunk{5, 5, 0};

int KindOf(int i) {
  constexpr int kinds = static_cast<int>(std::size(kKinds));
  return kKinds[(i / kWave) % kinds];
}

// The foe's body radius as the physics has it: the collider's radius times the larger of its
// object's x and y scale.
float ColliderRadius(const engine::SceneObject& foe) {
  const auto* collider = foe.GetBehaviourInChildren<engine::CircleCollider>();
  if (!collider) return 0;
  const engine::Vec3 scale = collider->Object().LossyScale();
  return collider->Radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

// Every foe of the crowd stays in it however far from the hero it stands.
void Unleash(engine::SceneObject& foe) {
  if (auto* ai = foe.GetBehaviour<game::EnemyAI>()) {
    ai->recycleWhenFar = false;
    ai->enemyMaxRange = std::numeric_limits<float>::infinity();  // no pull-back either
  }
}

}  // namespace

engine::EngineOptions PrepareMainSceneBench() {
  engine::log::SetStderrEnabled(false);
  engine::InstallSettings(engine::MakeMemorySettings());
  game::RegisterKinds();
  engine::SpriteLibrary::Global().LoadFolder(PAWSTORM_ASSETS_DIR "/sprites");
  return {.assetsDir = PAWSTORM_ASSETS_DIR};
}

CrowdScene::CrowdScene() : engine_(PrepareMainSceneBench()) {
  engine_.AddSystem(physics_);
  engine_.AddSystem(audio_);
  engine_.AddSystem(render_);
  if (!engine_.LoadScene("MainScene", error_)) return;
  Frame();
  // Play, not menus: past the waiting screen, and no level-up stops the frame for a choice (the
  // gems are still gathered). The crowd is the benchmark's alone: no waves join it.
  game::TimeManager::Unpause();
  game::LevelManager::Instance().Object().SetActive(false);
  game::EnemySpawnManager::Instance().Object().SetActive(false);
  // A hero that outlasts the benchmark, so the crowd keeps pressing on it.
  engine::SceneObject& hero = game::EnemyTarget::Instance().Object();
  game::Health* health = hero.GetBehaviour<game::Health>();
  health->maxHp = health->currentHp = 1e30f;
  // It stands in the middle of a floor chunk rather than at the origin, the corner of four: its
  // small drifts in the crowd's press then never reach new chunks, whose clones would otherwise
  // land in a timed frame now and then (a burst of some 1,600 allocations).
  hero.SetPosition(kMidChunk);
  Frame();
}

CrowdScene::~CrowdScene() {
  engine_.Quit();  // an application quit: the hero's teardown asks for no result dialog
  engine_.RemoveSystem(render_);
  engine_.RemoveSystem(audio_);
  engine::log::SetStderrEnabled(true);
}

void CrowdScene::PlaceCrowd(int count, float hitPoints) {
  // Dressed first and laid out before the next step builds their bodies: the disc's size comes
  // from the sizes the spawner gave them.
  game::EnemySpawnManager& spawner = game::EnemySpawnManager::Instance();
  std::vector<engine::Ref<engine::SceneObject>> crowd;
  crowd.reserve(static_cast<size_t>(std::max(count, 0)));
  double area = 0;
  smallestFoe_ = std::numeric_limits<float>::infinity();
  largestFoe_ = 0;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* foe = spawner.SpawnEnemyAt({0, 0}, KindOf(i));
    if (!foe) break;
    Unleash(*foe);
    if (game::Health* health = foe->GetBehaviour<game::Health>(); health && hitPoints > 0)
      health->maxHp = health->currentHp = hitPoints;
    const float r = ColliderRadius(*foe);
    area += kPi * r * r;
    smallestFoe_ = std::min(smallestFoe_, r);
    largestFoe_ = std::max(largestFoe_, r);
    crowd.push_back(foe);
  }
  if (crowd.empty()) return;
  discRadius_ = bench::DiscRadius(area);
  const engine::Vec3 hero = game::EnemyTarget::Instance().Object().Position();
  const std::vector<engine::Vec2> spots = DiscSpots(crowd.size(), discRadius_);
  for (size_t i = 0; i < crowd.size(); ++i)
    crowd[i]->SetPosition(hero + engine::Vec3{spots[i].x, spots[i].y, 0});
  for (int i = 0; i < kSettleFrames; ++i) Frame();
}

size_t CrowdScene::LiveFoes() { return game::Targettable::AllTargets().size(); }

void StartPeakResident() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";  // Linux: the peak starts again from now
}

double PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // kB
  rusage usage{};  // no /proc: the process's peak
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace bench
