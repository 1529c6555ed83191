#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Pitch is recomputed every this many samples: smooth enough for slides and vibrato, and it
// keeps the pow() and sin() of the pitch curve out of the per-sample loop.
constexpr int kControlInterval = 32;
// Pole of the DC blocker: about 35 Hz at 44.1 kHz, below anything the game plays.
constexpr double kDcPole = 0.995;

struct Segments {
  size_t attack, sustain, decay;
  size_t Total() const { return attack + sustain + decay; }
};

size_t SamplesOf(float seconds, int sampleRate) {
  if (!(seconds > 0)) return 0;  // also NaN
  return static_cast<size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

Segments SegmentsOf(const SynthParams& p, int sampleRate) {
  if (sampleRate <= 0) return {0, 0, 0};
  // The minimums keep every sound click-free however it was written; each part is at least one
  // sample so the envelope can start and end at zero.
  return {std::max<size_t>(1, SamplesOf(std::max(p.attack, kMinAttack), sampleRate)),
          SamplesOf(p.sustain, sampleRate),
          std::max<size_t>(1, SamplesOf(std::max(p.decay, kMinDecay), sampleRate))};
}

// The level at sample `i`: a linear rise from zero to the peak (1 + punch when there is a
// sustain for the punch to fade over), the punch fading back to 1 over the sustain, then a
// quadratic fall that lands on zero exactly at the last sample. Every part joins the next at
// the same level, so the envelope itself never jumps.
class Envelope {
 public:
  Envelope(Segments s, float punch)
      : s_(s), peak_(1 + (s.sustain > 0 ? std::clamp(punch, 0.0f, 1.0f) : 0.0f)) {}

  double At(size_t i) const {
    if (i < s_.attack) return peak_ * static_cast<double>(i) / s_.attack;
    i -= s_.attack;
    if (i < s_.sustain) return peak_ - (peak_ - 1) * static_cast<double>(i) / s_.sustain;
    i -= s_.sustain;
    const double left = 1 - static_cast<double>(i + 1) / s_.decay;
    return left > 0 ? left * left : 0;
  }

 private:
  Segments s_;
  double peak_;
};

// xorshift32: tiny, fast and the same on every platform, so noise is part of the sound's data.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ / 2147483647.5 - 1.0;
  }

 private:
  uint32_t state_;
};

// The polyBLEP correction around a discontinuity at phase 0 (t in [0, 1), dt the phase step):
// it rounds off the jump over one sample either side, which removes most of the aliasing.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

double Wrap(double t) { return t - std::floor(t); }

class Oscillator {
 public:
  Oscillator(const SynthParams& p) : wave_(p.wave), noise_(p.seed) {
    if (wave_ == Wave::Noise) {
      from_ = noise_.Next();
      to_ = noise_.Next();
    }
  }

  // One sample at phase step `dt` (frequency over rate) and square duty `duty`.
  double Next(double dt, double duty) {
    double out = 0;
    switch (wave_) {
      case Wave::Square:
        out = phase_ < duty ? 1.0 : -1.0;
        out += PolyBlep(phase_, dt);
        out -= PolyBlep(Wrap(phase_ - duty + 1), dt);
        break;
      case Wave::Saw:
        out = 2 * phase_ - 1;
        out -= PolyBlep(phase_, dt);
        break;
      case Wave::Sine:
        out = std::sin(kTwoPi * phase_);
        break;
      case Wave::Triangle:
        // Its corners fall off with the square of the harmonic number: soft enough unfiltered.
        out = phase_ < 0.5 ? 4 * phase_ - 1 : 3 - 4 * phase_;
        break;
      case Wave::Noise:
        // A new random value every period, glided to linearly: the frequency sets how bright
        // the noise is, and gliding (rather than stepping) keeps it soft.
        out = from_ + (to_ - from_) * phase_;
        break;
    }
    phase_ += dt;
    if (phase_ >= 1) {
      phase_ -= std::floor(phase_);
      if (wave_ == Wave::Noise) {
        from_ = to_;
        to_ = noise_.Next();
      }
    }
    return out;
  }

 private:
  Wave wave_;
  Noise noise_;
  double phase_ = 0;
  double from_ = 0, to_ = 0;
};

// One-pole smoothing coefficient for a cutoff in Hz.
double OnePole(float cutoff, int sampleRate) {
  return 1 - std::exp(-kTwoPi * std::min<double>(cutoff, 0.49 * sampleRate) / sampleRate);
}

// Pitch curve in octaves at time t (seconds), as SoundSynth.h describes it.
double OctavesAt(const SynthParams& p, double t) {
  double octaves = p.slide * t + 0.5 * p.deltaSlide * t * t;
  if (p.vibratoDepth != 0 && p.vibratoSpeed != 0)
    octaves += p.vibratoDepth / 12.0 * std::sin(kTwoPi * p.vibratoSpeed * t);
  float step = 0, stepAt = -1;
  for (const PitchStep& s : p.steps)
    if (s.at <= t && s.at >= stepAt) {
      stepAt = s.at;
      step = s.semitones;
    }
  return octaves + step / 12.0;
}

}  // namespace

size_t SynthLength(const SynthParams& params, int sampleRate) {
  return SegmentsOf(params, sampleRate).Total();
}

void Synthesize(const SynthParams& params, int sampleRate, std::vector<float>& out) {
  const Segments segments = SegmentsOf(params, sampleRate);
  const size_t count = segments.Total();
  if (count == 0) return;
  const size_t start = out.size();
  out.resize(start + count);

  const Envelope envelope(segments, params.punch);
  Oscillator oscillator(params);
  const double maxFrequency = kMaxFrequencyOfRate * sampleRate;
  const bool lowPass = params.lowPass > 0, highPass = params.highPass > 0;
  const double lowK = lowPass ? OnePole(params.lowPass, sampleRate) : 1;
  const double highK = highPass ? OnePole(params.highPass, sampleRate) : 0;
  const double volume = std::clamp(params.volume, 0.0f, 1.0f);
  double low = 0, highFloor = 0;  // filter states
  double dcIn = 0, dcOut = 0;     // DC blocker state
  double dt = 0, duty = params.duty;

  for (size_t i = 0; i < count; ++i) {
    if (i % kControlInterval == 0) {
      const double t = static_cast<double>(i) / sampleRate;
      const double hz = std::clamp(params.frequency * std::exp2(OctavesAt(params, t)),
                                   static_cast<double>(kMinFrequency), maxFrequency);
      dt = hz / sampleRate;
      duty = std::clamp(params.duty + params.dutySweep * t, 0.05, 0.95);
    }
    double x = oscillator.Next(dt, duty);
    if (lowPass) x = low += lowK * (x - low);
    if (highPass) {
      highFloor += highK * (x - highFloor);
      x -= highFloor;
    }
    const double centred = x - dcIn + kDcPole * dcOut;
    dcIn = x;
    dcOut = centred;
    const double sample = centred * envelope.At(i) * volume;
    out[start + i] = static_cast<float>(std::clamp(sample, -1.0, 1.0));
  }
}

}  // namespace engine
