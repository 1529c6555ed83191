#pragma once
// AudioLibrary: every sound of the game, synthesised once from the files under `<assets>/sounds`
// and kept for the whole process (clip pointers never dangle).
//
// Scene data names a clip by its name: "Clip": "hurt" (or null for none). An unknown name is one
// log line and the silent clip, never a failed load. Files (engine/audio/SoundFile.h):
//   `<name>.sound`   one synthesised effect, optionally in layers
//   `<name>.music`   a tune of notes, made into one clip that loops seamlessly
// A name is the file name without the extension, unique across folders. A bad file is one log
// line naming it and what is wrong, and only that clip is missing.
//
// The global library loads `<assets>/sounds` of the running engine by itself on first use, so
// scene data can name clips without any setup.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class AudioLibrary {
 public:
  static AudioLibrary& Global();

  // Loads every `.sound` and `.music` file below `folder` (recursively). A folder loads once.
  void LoadFolder(const std::filesystem::path& folder);
  // Adds a clip made in code (tests); nullptr with one log line when the name is taken.
  const AudioClip* Add(std::string name, std::vector<float> samples);

  const AudioClip* Find(std::string_view name) const;  // nullptr when unknown
  // The clip, or the silent clip with one log line per unknown name.
  const AudioClip& FindOrSilent(std::string_view name) const;
  const AudioClip& Silent() const;
  size_t Count() const;                    // named clips (not the silent one)
  std::vector<std::string> Names() const;  // sorted

  AudioLibrary();
  ~AudioLibrary();
  AudioLibrary(const AudioLibrary&) = delete;
  AudioLibrary& operator=(const AudioLibrary&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

template <>
struct FieldCodec<const AudioClip*> {
  static bool Load(const AudioClip*& out, const nlohmann::json& j, FieldContext& ctx,
                   std::string& error);
};

}  // namespace engine
