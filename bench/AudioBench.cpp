// Audio cost per frame: advancing 64 sounding voices (what BeginFrame does every frame), and a
// wave of one-shots started and run out, as a busy fight makes. Silent backend: the logical
// voices are the engine's work; the device mixes on its own thread. Reports ns per frame.
//
// Also: how fast a sound file's samples are made (the whole music, at load).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundFile.h"

namespace {

constexpr int kVoices = 64;
constexpr double kFrame = 1.0 / 60.0;

const engine::AudioClip& Tone(double seconds) {
  static engine::AudioClip clip;
  clip.samples.assign(static_cast<size_t>(seconds * engine::kAudioSampleRate), 0.1f);
  return clip;
}

void BM_Audio_Advance64Voices(benchmark::State& state) {
  engine::AudioSystem audio(engine::AudioBackend::Silent);
  const engine::AudioClip& clip = Tone(1.0);
  for (int i = 0; i < kVoices; ++i) audio.Play(clip, 1, true, 0, i % 2 == 0);
  for (auto _ : state) {
    audio.Advance(kFrame);
    benchmark::DoNotOptimize(audio.PlayingVoices());
  }
}
BENCHMARK(BM_Audio_Advance64Voices);

// Each frame: 4 new one-shots of a quarter second (about 60 sounding at once) and the advance.
void BM_Audio_OneShotWavePerFrame(benchmark::State& state) {
  engine::AudioSystem audio(engine::AudioBackend::Silent);
  const engine::AudioClip& clip = Tone(0.25);
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i) engine::Audio::PlayClipAtPoint(&clip, {}, 0.5f);
    audio.Advance(kFrame);
  }
  state.counters["voices"] = audio.PlayingVoices();
}
BENCHMARK(BM_Audio_OneShotWavePerFrame);

void BM_Audio_MakeMusic(benchmark::State& state) {
  const nlohmann::json tune = nlohmann::json::parse(R"({"tempo": 132, "voices": [
      {"instrument": {"wave": "square", "duty": 0.25, "lowPass": 2600, "volume": 0.1},
       "notes": ["C5 0.5", "E5 0.5", "G5 0.5", "C6 0.5"]},
      {"instrument": {"wave": "triangle", "volume": 0.12}, "notes": ["C2 1", "G2 1"]},
      {"instrument": {"wave": "noise", "highPass": 5000, "volume": 0.03}, "gate": 0.02,
       "notes": ["C8 0.5"]}]})");
  std::vector<float> samples;
  std::string error;
  for (auto _ : state) {
    engine::MakeMusic(tune, engine::kAudioSampleRate, samples, error);
    benchmark::DoNotOptimize(samples.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * samples.size() * 4));
}
BENCHMARK(BM_Audio_MakeMusic);

}  // namespace
