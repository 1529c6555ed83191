/*
 * Plays one-shot effects: the list form draws a clip and hands it to the single form, which skips
 * a null entry and uses a default position when there is no main camera.
 */
#include "game/audio/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/audio/MusicManager.h"

namespace game {

void SoundManager::Play(const std::vector<const engine::AudioClip*>& clips) {
  if (clips.empty() || !MusicManager::Instance().isPlaying) return;
  // The upper bound is exclusive, so three clips give 0, 1 or 2.
  const int index = engine::GlobalRandom().Range(0, static_cast<int>(clips.size()));
  Play(clips[static_cast<size_t>(index)]);
}

void SoundManager::Play(const engine::AudioClip* clip) {
  if (!clip || !MusicManager::Instance().isPlaying) return;
  engine::Camera* camera = engine::Camera::Main();
  const engine::Vec3 at = camera ? camera->Object().Position() : engine::Vec3{};
  engine::Audio::PlayClipAtPoint(clip, at, kVolume);
}

}  // namespace game
