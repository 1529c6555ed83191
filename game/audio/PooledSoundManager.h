#pragma once
// The pool of sound sources (kind "_SoundManager" in scene data): effects that may come in
// bursts (deaths) play on a fixed set of audio sources, the children of this object. A request
// that finds every source busy is dropped, so a burst never creates sources and never sounds
// louder than the pool allows. A source goes back to the pool after its clip's length of game
// time.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/RingQueue.h"
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

class PooledSoundManager : public Singleton<PooledSoundManager> {
 public:
  static void Describe(engine::KindBuilder<PooledSoundManager>&) {}

  void Play(const engine::AudioClip* clip, float volume);
  // One clip of the list, drawn uniformly; nothing for an empty list.
  void Play(const std::vector<const engine::AudioClip*>& clips, float volume);

  // The front free source, or none.
  engine::AudioSource* DequeueSource();
  void EnqueSource(engine::AudioSource& source);
  size_t FreeSources() const { return pool_.Size(); }

  void OnStart() override;

 private:
  engine::Routine SourceEnd(engine::Ref<engine::AudioSource> source, float time);

  engine::RingQueue<engine::Ref<engine::AudioSource>> pool_;
};

}  // namespace game
