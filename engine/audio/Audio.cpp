#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Even at the edge of the view a sound stays mostly in both ears: the pan is a hint of where
// it came from, not a jump from one side to the other.
constexpr float kMaxPan = 0.35f;

uint64_t g_oneShotsStarted = 0;

}  // namespace

void Audio::PlayClipAtPoint(const AudioClip* clip, Vec3 position, float volume) {
  if (!clip || clip->IsSilent()) return;
  ++g_oneShotsStarted;
  if (AudioSystem* system = AudioSystem::Current())
    system->Play(*clip, volume, false, PanAt(position.x), true);
}

int Audio::PlayingVoices() {
  const AudioSystem* system = AudioSystem::Current();
  return system ? system->PlayingVoices() : 0;
}

uint64_t Audio::OneShotsStarted() { return g_oneShotsStarted; }

float Audio::PanAt(float worldX) {
  const Camera* camera = Camera::Main();
  if (!camera) return 0;
  const ViewRect view = camera->ViewRectangle();
  const float halfWidth = (view.max.x - view.min.x) / 2;
  if (!(halfWidth > 0)) return 0;
  const float centre = (view.max.x + view.min.x) / 2;
  return std::clamp((worldX - centre) / halfWidth, -1.0f, 1.0f) * kMaxPan;
}

void RegisterAudioKinds() { KindRegistry::Global().Register<AudioSource>("AudioSource"); }

}  // namespace engine
