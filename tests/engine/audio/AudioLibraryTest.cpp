// Sound files and the clip library: files under a folder become named clips, a bad file is one
// line naming it and only that clip is missing, an unknown name is one line and silence, and a
// tune is one clip whose end runs into its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
constexpr int kRate = engine::kAudioSampleRate;

class SoundFolder : public ::testing::Test {
 protected:
  SoundFolder()
      : root_(fs::path(::testing::TempDir()) /
              ("sounds-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    fs::remove_all(root_);
  }
  ~SoundFolder() override { fs::remove_all(root_); }

  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << text;
  }

  fs::path root_;
};

TEST_F(SoundFolder, LoadsGoodFilesAndSkipsEachBadOneWithALineNamingIt) {
  Write("sfx/blip.sound", R"({"wave": "square", "sustain": 0.05, "decay": 0.05})");
  Write("tune.music", R"({"tempo": 120, "voices": [{"instrument": {}, "notes": ["A4 2"]}]})");
  Write("readme.txt", "not a sound");
  struct Bad {
    const char* file;
    const char* text;
    const char* why;  // a fragment of the log line
  } bad[] = {
      {"broken.sound", "{\"wave\": ", "not valid JSON"},
      {"wave.sound", R"({"wave": "piano"})", "\"wave\" must be one of"},
      {"typo.sound", R"({"sustian": 0.1})", "unknown field \"sustian\""},
      {"negative.sound", R"({"decay": -1})", "\"decay\" is -1"},
      {"long.sound", R"({"sustain": 100})", "longer than"},
      {"steps.sound", R"({"steps": [{"at": 0.1}]})", "\"steps\" must be a list"},
      {"layers.sound", R"({"layers": [{"volume": 0.5}, {"delay": -1}]})", "layer 1: \"delay\""},
      {"note.music", R"({"tempo": 120, "voices": [{"instrument": {}, "notes": ["H4 1"]}]})",
       "voice 0: note \"H4 1\""},
      {"tempo.music", R"({"voices": [{"instrument": {}, "notes": ["A4 1"]}]})", "\"tempo\""},
      {"instrument.music",
       R"({"tempo": 90, "voices": [{"instrument": "harp", "notes": ["A4 1"]}]})",
       "no instrument named \"harp\""},
      {"sfx/blip.music", R"({"tempo": 90, "voices": [{"instrument": {}, "notes": ["A4 1"]}]})",
       "a sound named \"blip\" already comes from sounds-"},
  };
  for (const Bad& b : bad) Write(b.file, b.text);

  engine::AudioLibrary library;
  engine::LogCapture log;
  library.LoadFolder(root_);
  EXPECT_EQ(library.Count(), 2u);
  ASSERT_NE(library.Find("blip"), nullptr);
  EXPECT_NE(library.Find("tune"), nullptr);
  EXPECT_NEAR(library.Find("tune")->Length(), 1.0, 1e-4);  // two beats at 120 bpm
  EXPECT_EQ(log.Lines().size(), std::size(bad));
  for (const Bad& b : bad) {
    const std::string file = fs::path(b.file).filename().string();
    const bool found = std::any_of(log.Lines().begin(), log.Lines().end(), [&](auto& line) {
      return line.find(file) != std::string::npos && line.find(b.why) != std::string::npos;
    });
    EXPECT_TRUE(found) << b.file << " should log " << b.why;
  }

  log.Clear();
  library.LoadFolder(root_);  // a folder loads once
  EXPECT_TRUE(log.Lines().empty());
}

TEST(AudioLibrary, UnknownNameIsSilenceWithOneLineAndTheCodecReadsNamesOrNull) {
  engine::AudioLibrary& library = engine::AudioLibrary::Global();
  const engine::AudioClip* made = library.Add("test_tone", std::vector<float>(100, 2.0f));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->samples.front(), 1.0f);  // clamped into range
  engine::LogCapture log;
  EXPECT_EQ(library.Add("test_tone", {}), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);

  log.Clear();
  const engine::AudioClip& a = library.FindOrSilent("no_such_sound");
  const engine::AudioClip& b = library.FindOrSilent("no_such_sound");
  EXPECT_TRUE(a.IsSilent());
  EXPECT_EQ(&a, &b);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("no_such_sound"));

  struct NoContext : engine::FieldContext {
    engine::SceneObject* ResolveObject(std::string_view, std::string&) override { return nullptr; }
    engine::SceneObject* ResolveTemplate(std::string_view, std::string&) override {
      return nullptr;
    }
  } ctx;
  using Codec = engine::FieldCodec<const engine::AudioClip*>;
  const engine::AudioClip* clip = made;
  std::string error;
  EXPECT_TRUE(Codec::Load(clip, nullptr, ctx, error));
  EXPECT_EQ(clip, nullptr);
  EXPECT_TRUE(Codec::Load(clip, "test_tone", ctx, error));
  EXPECT_EQ(clip, made);
  EXPECT_TRUE(Codec::Load(clip, "another_missing_sound", ctx, error));
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->IsSilent());
  EXPECT_FALSE(Codec::Load(clip, 3, ctx, error));
  EXPECT_FALSE(error.empty());
}

TEST(SoundFile, NoteNamesGiveEqualTemperedFrequencies) {
  struct Case {
    const char* name;
    float hz;  // 0: not a note
  } cases[] = {{"A4", 440},       {"A5", 880},      {"C4", 261.626f},  {"C#4", 277.183f},
               {"Db4", 277.183f}, {"B3", 246.942f}, {"Cb4", 246.942f}, {"E2", 82.407f},
               {"H4", 0},         {"A", 0},         {"a4", 0},         {"A4x", 0},
               {"A#", 0},         {"A10", 0}};
  for (const Case& c : cases) {
    float hz = 0;
    EXPECT_EQ(engine::NoteFrequency(c.name, hz), c.hz > 0) << c.name;
    if (c.hz > 0) {
      EXPECT_NEAR(hz, c.hz, 0.01f) << c.name;
    }
  }
}

TEST(SoundFile, LayersMixFromTheirDelays) {
  const json j = json::parse(R"({"layers": [
      {"wave": "sine", "attack": 0.01, "sustain": 0.1, "decay": 0.09, "volume": 0.5},
      {"wave": "noise", "delay": 0.3, "sustain": 0.05, "decay": 0.05, "volume": 0.5}]})");
  std::vector<float> samples;
  std::string error;
  ASSERT_TRUE(engine::MakeSound(j, kRate, samples, error)) << error;
  EXPECT_EQ(samples.size(), static_cast<size_t>(0.4 * kRate) + 441);  // + the default attack
  // Nothing between the layers.
  for (size_t i = static_cast<size_t>(0.21 * kRate); i < static_cast<size_t>(0.29 * kRate); ++i)
    ASSERT_EQ(samples[i], 0.0f) << i;
}

TEST(SoundFile, MusicLoopsWithoutASeamAndShortVoicesRepeat) {
  // The last note rings past the end (long decay): its tail must come in at the start.
  const json tune = json::parse(R"({"tempo": 150,
      "instruments": {"pad": {"wave": "triangle", "attack": 0.01, "decay": 0.6, "volume": 0.4}},
      "voices": [{"instrument": "pad", "notes": ["C4 1", "E4 1", "- 1", "G4 1"]}]})");
  std::vector<float> song;
  std::string error;
  ASSERT_TRUE(engine::MakeMusic(tune, kRate, song, error)) << error;
  ASSERT_EQ(song.size(), static_cast<size_t>(4 * 0.4 * kRate));  // four beats of 0.4 s
  // Across the seam the wave steps no more than it does anywhere inside the clip.
  float largestStep = 0;
  for (size_t i = 1; i < song.size(); ++i)
    largestStep = std::max(largestStep, std::abs(song[i] - song[i - 1]));
  EXPECT_LE(std::abs(song.front() - song.back()), largestStep);
  EXPECT_GT(std::abs(song.back()), 0.001f);  // the G4 still rings at the end...
  EXPECT_GT(std::abs(song[20]), 0.001f);     // ...and on, under the first note's attack

  // A one-beat hi-hat under four beats of rest: a hit on every beat, quiet between them.
  const json beat = json::parse(R"({"tempo": 150, "voices": [
      {"instrument": {}, "notes": ["- 4"]},
      {"instrument": {"wave": "noise", "frequency": 6000, "decay": 0.05, "volume": 0.5},
       "gate": 0.1, "notes": ["C4 1"]}]})");
  ASSERT_TRUE(engine::MakeMusic(beat, kRate, song, error)) << error;
  auto energy = [&](double from) {
    float sum = 0;
    const size_t at = static_cast<size_t>(from * kRate);
    for (size_t i = at; i < at + 400; ++i) sum += std::abs(song[i]);
    return sum;
  };
  for (int b = 0; b < 4; ++b) {
    EXPECT_GT(energy(b * 0.4 + 0.01), 1.0f) << "beat " << b;
    EXPECT_EQ(energy(b * 0.4 + 0.2), 0.0f) << "beat " << b;
  }
}

}  // namespace
