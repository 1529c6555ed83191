/*
 * Turns sound files into clips that are looked up by name. LoadFolder parses each file as JSON,
 * synthesises its samples, claims the name and only then stores the clip; Add takes the same
 * claim-then-store path for samples made in code. Stored clips are never removed, which lets
 * callers keep the pointers that lookups hand out.
 */
#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <deque>

#include "engine/audio/SoundFile.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/loop/AssetFolders.h"
#include "engine/loop/AssetNames.h"
#include "engine/loop/Engine.h"

namespace engine {

struct AudioLibrary::Impl {
  std::deque<AudioClip> clips;  // a deque never moves its elements: clip pointers stay valid
  AssetNames<AudioClip> names{"sound", "it plays as silence"};
  AudioClip silent;
  LoadedFolders loadedFolders;

  const AudioClip* Store(std::string name, std::vector<float> samples) {
    AudioClip& clip = clips.emplace_back();
    clip.name = std::move(name);
    clip.samples = std::move(samples);
    // Comes last because the name table is handed only the clip, so the clip must already carry
    // its name.
    names.Publish(clip);
    return &clip;
  }
};

AudioLibrary::AudioLibrary() : impl_(std::make_unique<Impl>()) { impl_->silent.name = "silent"; }
AudioLibrary::~AudioLibrary() = default;

AudioLibrary& AudioLibrary::Global() {
  static AudioLibrary library;
  static RunningEngineAssets running("sounds");
  // Asked on every call, not just the first, so a folder that turns up after the library was built
  // is still loaded at the next use.
  if (auto folder = running.NewFolder()) library.LoadFolder(*folder);
  return library;
}

void AudioLibrary::LoadFolder(const std::filesystem::path& folder) {
  if (!impl_->loadedFolders.FirstTime(folder)) return;
  const std::vector<std::filesystem::path> files =
      FindAssetFiles(folder, {".sound", ".music"}, "sound");

  for (const auto& path : files) {
    // Log lines name the file from the sounds folder on: "sounds/fire/fire_laser.sound".
    const std::string source = path.lexically_relative(folder.parent_path()).generic_string();
    std::string text;
    if (!ReadTextFile(path, text)) {
      log::Warning("{}: cannot be read; sound skipped", source);
      continue;
    }
    // With exceptions turned off, malformed text gives a discarded value instead of a throw that
    // would abandon the remaining files.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
      log::Warning("{}: not valid JSON; sound skipped", source);
      continue;
    }
    std::vector<float> samples;
    std::string error;
    const bool made = path.extension() == ".music" ? MakeMusic(j, kAudioSampleRate, samples, error)
                                                   : MakeSound(j, kAudioSampleRate, samples, error);
    if (!made) {
      log::Warning("{}: {}; sound skipped", source, error);
      continue;
    }
    std::string name = path.stem().string();
    // Claimed only after synthesis succeeds, so a broken file does not take the name from a good
    // one.
    if (impl_->names.Claim(name, source)) impl_->Store(std::move(name), std::move(samples));
  }
}

const AudioClip* AudioLibrary::Add(std::string name, std::vector<float> samples) {
  if (!impl_->names.Claim(name, "(made in code)")) return nullptr;
  // Keeps the clip's promised range: a sample of 1.5 is stored as 1.
  for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
  return impl_->Store(std::move(name), std::move(samples));
}

const AudioClip* AudioLibrary::Find(std::string_view name) const { return impl_->names.Find(name); }

const AudioClip& AudioLibrary::FindOrSilent(std::string_view name) const {
  return impl_->names.FindOr(name, impl_->silent);
}

const AudioClip& AudioLibrary::Silent() const { return impl_->silent; }
size_t AudioLibrary::Count() const { return impl_->names.Count(); }
std::vector<std::string> AudioLibrary::Names() const { return impl_->names.Names(); }

bool FieldCodec<const AudioClip*>::Load(const AudioClip*& out, const nlohmann::json& j,
                                        FieldContext&, std::string& error) {
  // Going through Global() means the first clip name met in scene data can load the whole sounds
  // folder.
  return LoadAssetName(out, j, "sound", error, [](const std::string& name) -> const AudioClip& {
    return AudioLibrary::Global().FindOrSilent(name);
  });
}

}  // namespace engine
