/*
 * Starts or stops the music source and keeps the choice in the stored settings, so a mute set by
 * Toggle is applied again by the next OnStart.
 */
#include "game/audio/MusicManager.h"

#include "engine/core/Log.h"
#include "engine/store/Settings.h"

namespace game {

void MusicManager::Describe(engine::KindBuilder<MusicManager>& kind) {
  kind.Method("Toggle", &MusicManager::Toggle);
}

engine::AudioSource* MusicManager::Source() const {
  return Object().GetBehaviour<engine::AudioSource>();
}

void MusicManager::OnStart() {
  isPlaying = true;
  if (engine::Settings().GetInt(kMusicMutedKey, 0) == 1) {
    isPlaying = false;
    if (engine::AudioSource* source = Source()) source->Stop();
  }
}

void MusicManager::Toggle() {
  engine::AudioSource* source = Source();
  // Without a source this is false, so isPlaying turns true and 0 is stored.
  if (source && source->IsPlaying()) {
    isPlaying = false;
    source->Stop();
    engine::Settings().SetInt(kMusicMutedKey, 1);
  } else {
    isPlaying = true;
    if (source) source->Play();
    engine::Settings().SetInt(kMusicMutedKey, 0);
  }
}

}  // namespace game
