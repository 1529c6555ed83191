#pragma once
// SoundSynth: the generator every game sound comes from. A sound is one oscillator shaped by a
// pitch curve, two gentle filters and a volume envelope, described by SynthParams.
//
//   level  |  /‾‾‾‾‾‾‾‾\__
//          | /  punch    ‾‾--__
//          |/  sustain         ‾‾-.__ decay
//          +-attack-+---------+-------------> time
//
// Pitch, in octaves above `frequency`, is slide·t + ½·deltaSlide·t² + vibrato + the latest step,
// so slides are even in pitch (not in Hz). It is evaluated every few samples (control rate).
//
// Guarantees the sound design relies on:
// - Deterministic: the same parameters give the same samples, noise included (seeded).
// - No clicks: attack and decay are at least kMinAttack and kMinDecay, the envelope starts at
//   zero and ends at zero, and a DC blocker keeps off-centre waves (narrow squares) centred.
// - Square and saw are band-limited (polyBLEP), so high notes do not alias into a hiss.
// - Samples stay in [-1, 1]: a sound louder than that is clamped (the shipped sounds are
//   checked not to reach it).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

enum class Wave { Square, Saw, Sine, Triangle, Noise };

// From `at` seconds on the pitch is raised by `semitones` (not cumulative: the latest step
// whose time has come applies). Two or three steps make the classic pickup arpeggio.
struct PitchStep {
  float at = 0;
  float semitones = 0;
};

struct SynthParams {
  Wave wave = Wave::Square;
  float duty = 0.5f;       // square: fraction of the period spent high, 0.05..0.95
  float dutySweep = 0;     // change of duty per second
  float attack = 0.01f;    // seconds from silence to full level
  float sustain = 0.1f;    // seconds at full level
  float punch = 0;         // extra level at the start of the sustain, fading over it, 0..1
  float decay = 0.1f;      // seconds from full level to silence
  float frequency = 440;   // Hz at the start; for noise, how fast the noise changes (its colour)
  float slide = 0;         // octaves per second (negative: falling)
  float deltaSlide = 0;    // change of slide, octaves per second per second
  float vibratoDepth = 0;  // semitones, either way
  float vibratoSpeed = 0;  // Hz
  std::vector<PitchStep> steps;
  float lowPass = 0;    // cutoff in Hz of a one-pole low-pass; 0: none
  float highPass = 0;   // cutoff in Hz of a one-pole high-pass; 0: none
  float volume = 0.5f;  // 0..1
  uint32_t seed = 1;    // of the noise
};

inline constexpr float kMinAttack = 0.002f;
inline constexpr float kMinDecay = 0.005f;
// The pitch never leaves this range, whatever the slide.
inline constexpr float kMinFrequency = 20;
inline constexpr float kMaxFrequencyOfRate = 0.45f;  // times the sample rate

// Number of samples the sound lasts at `sampleRate`.
size_t SynthLength(const SynthParams& params, int sampleRate);
// Appends the sound to `out`.
void Synthesize(const SynthParams& params, int sampleRate, std::vector<float>& out);

}  // namespace engine
