#pragma once
// Sound files: how a clip's samples are made from the JSON of a `.sound` or `.music` file.
//
// `.sound`: the SynthParams fields by name, every one optional:
//   {"wave": "square", "attack": 0.005, "sustain": 0.05, "decay": 0.15, "frequency": 520,
//    "slide": -2.5, "steps": [{"at": 0.05, "semitones": 5}], "volume": 0.6}
// or several such sounds mixed together, each starting at its "delay" (seconds, default 0):
//   {"layers": [{"wave": "sine", ...}, {"wave": "noise", "delay": 0.01, ...}]}
//
// `.music`: notes played by instruments, mixed into one clip that loops without a seam:
//   {"tempo": 120,                                 beats per minute
//    "instruments": {"lead": {SynthParams...}},    optional named note templates
//    "voices": [{"instrument": "lead",             a name above, or the template itself
//                "volume": 1, "gate": 0.9, "transpose": 0,
//                "notes": ["C4 1", "E4 0.5", "- 0.5", "F#4 2"]}]}
// A note is a name (C..B, optional # or b, octave: "A4" is 440 Hz) or "-" for a rest, then its
// length in beats. The note sets the template's frequency and its sustain: the note sounds for
// gate × its length (gate 0..1, default 0.9), then the template's decay rings out. The tune lasts
// as long as its longest voice; shorter voices repeat to fill it (a one-bar drum pattern under
// an eight-bar melody). Tails that ring past the end are folded onto the start, so the clip's
// end runs into its start exactly as the tune would go on.
//
// Unknown field names are errors (a typo would otherwise go unnoticed as a default).
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/SoundSynth.h"

namespace engine {

// Longest clip a file may make; longer is a mistake (or a typo in a tempo), not a sound.
inline constexpr double kMaxSoundSeconds = 20;
inline constexpr double kMaxMusicSeconds = 240;

// Reads SynthParams fields from `j` over the values already in `out`. `allowed` may name extra
// fields the caller reads itself (they are skipped here).
bool ReadSynthParams(const nlohmann::json& j, SynthParams& out, std::string& error,
                     const std::vector<std::string_view>& allowed = {});

// The samples of a `.sound` or `.music` file's JSON at `sampleRate`; false with `error` set.
bool MakeSound(const nlohmann::json& j, int sampleRate, std::vector<float>& out,
               std::string& error);
bool MakeMusic(const nlohmann::json& j, int sampleRate, std::vector<float>& out,
               std::string& error);

// Frequency in Hz of a note name such as "A4", "C#5", "Bb2"; false when it is not one.
bool NoteFrequency(std::string_view name, float& hz);

}  // namespace engine
