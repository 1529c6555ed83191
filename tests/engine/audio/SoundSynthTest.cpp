// The synthesiser: the same parameters always make the same samples, every sound starts and
// ends at zero within [-1, 1], lasts attack + sustain + decay, and sounds at the pitch asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/audio/SoundSynth.h"

namespace {

using engine::SynthParams;
using engine::Wave;
constexpr int kRate = 44100;

std::vector<float> Make(const SynthParams& p) {
  std::vector<float> out;
  engine::Synthesize(p, kRate, out);
  return out;
}

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

// Upward zero crossings per second over [from, to) seconds: the pitch of a plain wave.
double CrossingRate(const std::vector<float>& s, double from, double to) {
  int crossings = 0;
  const size_t a = static_cast<size_t>(from * kRate), b = static_cast<size_t>(to * kRate);
  for (size_t i = a + 1; i < b; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
  return crossings / (to - from);
}

struct WaveCase {
  const char* name;
  Wave wave;
};
const WaveCase kWaves[] = {{"square", Wave::Square},
                           {"saw", Wave::Saw},
                           {"sine", Wave::Sine},
                           {"triangle", Wave::Triangle},
                           {"noise", Wave::Noise}};

TEST(SoundSynth, EveryWaveIsDeterministicBoundedAndSilentAtBothEnds) {
  for (const WaveCase& c : kWaves) {
    SCOPED_TRACE(c.name);
    SynthParams p;
    p.wave = c.wave;
    p.attack = 0;  // below the minimum: the synth must still fade in
    p.sustain = 0.05f;
    p.decay = 0;
    p.punch = 1;
    p.volume = 1;  // loud on purpose: the clamp must hold it
    p.frequency = 3000;
    p.slide = 3;
    p.duty = 0.1f;
    p.seed = 7;
    const std::vector<float> a = Make(p), b = Make(p);
    ASSERT_EQ(a.size(), engine::SynthLength(p, kRate));
    EXPECT_EQ(a, b);
    EXPECT_LE(Peak(a), 1.0f);
    EXPECT_GT(Peak(a), 0.2f);
    EXPECT_EQ(a.front(), 0.0f);
    EXPECT_EQ(a.back(), 0.0f);
    // The envelope's minimum ramps keep the first and last steps small (no click), even at
    // full volume with full punch.
    EXPECT_LT(std::abs(a[1]), 0.03f);
    EXPECT_LT(std::abs(a[a.size() - 2]), 0.03f);
  }
}

TEST(SoundSynth, LengthIsAttackSustainDecayWithTheMinimumRamps) {
  struct Case {
    float attack, sustain, decay;
    size_t samples;
  } cases[] = {
      {0.01f, 0.1f, 0.1f, 441 + 4410 + 4410},
      {0, 0, 0, 88 + 0 + 220},  // kMinAttack and kMinDecay
      {0.5f, 0, 0.25f, 22050 + 11025},
  };
  for (const Case& c : cases) {
    SynthParams p;
    p.attack = c.attack;
    p.sustain = c.sustain;
    p.decay = c.decay;
    EXPECT_EQ(engine::SynthLength(p, kRate), c.samples) << c.attack << " " << c.sustain;
    EXPECT_EQ(Make(p).size(), c.samples);
  }
  std::vector<float> out(3, 0.5f);  // appends, keeping what was there
  engine::Synthesize(SynthParams{}, kRate, out);
  EXPECT_EQ(out.size(), 3 + engine::SynthLength(SynthParams{}, kRate));
  EXPECT_EQ(out[2], 0.5f);
}

TEST(SoundSynth, PitchFollowsFrequencyStepsAndSlide) {
  SynthParams p;
  p.wave = Wave::Sine;
  p.attack = 0.01f;
  p.sustain = 1;
  p.frequency = 440;
  p.steps = {{0.5f, 12}, {0.25f, 7}};  // latest step whose time has come, not cumulative
  const std::vector<float> s = Make(p);
  EXPECT_NEAR(CrossingRate(s, 0.02, 0.24), 440, 12);
  EXPECT_NEAR(CrossingRate(s, 0.26, 0.49), 440 * std::exp2(7 / 12.0), 12);
  EXPECT_NEAR(CrossingRate(s, 0.51, 0.99), 880, 12);

  SynthParams fall = p;
  fall.steps.clear();
  fall.slide = -1;  // one octave down per second
  const std::vector<float> f = Make(fall);
  EXPECT_NEAR(CrossingRate(f, 0.45, 0.55), 440 * std::exp2(-0.5), 12);
  // However steep, the pitch stays audible and below the band limit.
  fall.slide = -40;
  EXPECT_NEAR(CrossingRate(Make(fall), 0.5, 0.99), engine::kMinFrequency, 3);
}

TEST(SoundSynth, NarrowSquareStaysCentredAndNoiseFollowsItsSeed) {
  SynthParams p;
  p.duty = 0.1f;  // off-centre: 80% of its level is DC without the blocker
  p.sustain = 0.5f;
  p.volume = 0.5f;
  p.frequency = 220;
  const std::vector<float> s = Make(p);
  const double mean = std::accumulate(s.begin() + kRate / 10, s.end() - kRate / 20, 0.0) /
                      (s.size() - kRate / 10 - kRate / 20);
  EXPECT_LT(std::abs(mean), 0.02);

  SynthParams noise;
  noise.wave = Wave::Noise;
  noise.frequency = 8000;
  noise.seed = 1;
  SynthParams other = noise;
  other.seed = 2;
  EXPECT_NE(Make(noise), Make(other));
}

}  // namespace
