/*
 * Plays sound effects through a fixed set of audio sources gathered from this object and its
 * children. Play takes a source out of the pool, activates it and starts a routine that returns it
 * once the clip's length has passed. While every source is busy, further sounds are dropped.
 */
#include "game/audio/PooledSoundManager.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/MusicManager.h"

namespace game {

void PooledSoundManager::OnStart() {
  pool_ = {};
  std::vector<engine::AudioSource*> sources;
  Object().GetBehavioursInChildren(sources);
  for (engine::AudioSource* source : sources) {
    // Sources under children that are already inactive are not part of the pool.
    if (!source->Object().ActiveInHierarchy()) continue;
    pool_.Push(source);
  }
  // Only after collecting: deactivating a source's object first would hide its children.
  for (size_t i = 0; i < pool_.Size(); ++i)
    if (engine::AudioSource* source = pool_.At(i).Get())
      if (&source->Object() != &Object()) source->Object().SetActive(false);
}

engine::AudioSource* PooledSoundManager::DequeueSource() {
  while (!pool_.Empty()) {
    engine::AudioSource* source = pool_.Pop().Get();
    if (source) return source;  // a source destroyed meanwhile is simply gone from the pool
  }
  return nullptr;
}

void PooledSoundManager::EnqueSource(engine::AudioSource& source) {
  // The manager's own object stays active, since switching it off would hide every child source
  // too.
  if (&source.Object() != &Object()) source.Object().SetActive(false);
  pool_.Push(&source);
}

void PooledSoundManager::Play(const engine::AudioClip* clip, float volume) {
  if (!clip || pool_.Empty() || !MusicManager::Instance().isPlaying) return;
  engine::AudioSource* source = DequeueSource();
  // A pool that was not empty can still yield nothing, when all its remaining sources have been
  // destroyed.
  if (!source) return;
  // Pooled child objects are kept inactive, so the object is woken before its source plays.
  source->Object().SetActive(true);
  source->SetClip(clip);
  source->SetVolume(volume);
  source->Play();
  StartRoutine(SourceEnd(source, static_cast<float>(clip->Length())));
}

void PooledSoundManager::Play(const std::vector<const engine::AudioClip*>& clips, float volume) {
  if (clips.empty()) return;
  const int index = engine::GlobalRandom().Range(0, static_cast<int>(clips.size()));
  Play(clips[static_cast<size_t>(index)], volume);
}

// Holds the source by Ref because it may be destroyed during the wait; it then never returns to
// the pool.
engine::Routine PooledSoundManager::SourceEnd(engine::Ref<engine::AudioSource> source, float time) {
  co_await engine::WaitSeconds{time};
  if (engine::AudioSource* s = source.Get()) EnqueSource(*s);
}

}  // namespace game
