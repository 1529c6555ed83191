/*
 * Turns the parsed JSON of a sound or a tune into samples within -1..1. MakeSound synthesises one
 * set of fields, or several layers mixed at their delays; MakeMusic reads the instruments and
 * voices, then plays the notes into a circular buffer as long as the longest voice. The readers
 * return false with a message in error, and their callers put the layer, voice or instrument in
 * front of it. Lengths are checked before the synthesis they limit, and clamping comes last, after
 * all mixing.
 */
#include "engine/audio/SoundFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include <fmt/format.h>

namespace engine {
namespace {

using nlohmann::json;

bool ReadNumber(const json& j, std::string_view key, float& out, std::string& error) {
  if (!j.is_number()) {
    error = "\"" + std::string(key) + "\" must be a number";
    return false;
  }
  out = j.get<float>();
  // Checked after the conversion: 1e39 is a valid JSON number but too large for a float.
  if (!std::isfinite(out)) {
    error = "\"" + std::string(key) + "\" is not a finite number";
    return false;
  }
  return true;
}

bool ReadWave(const json& j, Wave& out, std::string& error) {
  static const std::map<std::string, Wave, std::less<>> kWaves = {{"square", Wave::Square},
                                                                  {"saw", Wave::Saw},
                                                                  {"sine", Wave::Sine},
                                                                  {"triangle", Wave::Triangle},
                                                                  {"noise", Wave::Noise}};
  // The type is tested first because get_ref throws when the value is not a string.
  auto it = j.is_string() ? kWaves.find(j.get_ref<const std::string&>()) : kWaves.end();
  if (it == kWaves.end()) {
    error = "\"wave\" must be one of square, saw, sine, triangle, noise";
    return false;
  }
  out = it->second;
  return true;
}

bool ReadSteps(const json& j, std::vector<PitchStep>& out, std::string& error) {
  if (!j.is_array()) {
    error = "\"steps\" must be a list of {\"at\": seconds, \"semitones\": n}";
    return false;
  }
  out.clear();
  for (const json& item : j) {
    PitchStep step;
    // The order matters: indexing a const object needs the key to exist, so contains comes before
    // the reads. With both keys present, a size of 2 means there is no third, misspelt one.
    if (!item.is_object() || !item.contains("at") || !item.contains("semitones") ||
        item.size() != 2 || !ReadNumber(item["at"], "at", step.at, error) ||
        !ReadNumber(item["semitones"], "semitones", step.semitones, error)) {
      error = "\"steps\" must be a list of {\"at\": seconds, \"semitones\": n}";
      return false;
    }
    out.push_back(step);
  }
  return true;
}

// Both ends are allowed values.
struct Range {
  float min, max;
};

// Fields that are plain numbers, with the values that make sense for them.
struct NumberField {
  // The member pointer lets one loop in ReadField find, check and store a field, so another plain
  // number needs just a row in the table.
  std::string_view name;
  float SynthParams::*member;
  Range range;
};
// For fields with no useful limit of their own; a value beyond a billion either way is still
// refused.
constexpr float kAny = 1e9f;
const NumberField kNumberFields[] = {
    {"duty", &SynthParams::duty, {0, 1}},
    {"dutySweep", &SynthParams::dutySweep, {-kAny, kAny}},
    {"attack", &SynthParams::attack, {0, 10}},
    {"sustain", &SynthParams::sustain, {0, 200}},
    {"punch", &SynthParams::punch, {0, 1}},
    {"decay", &SynthParams::decay, {0, 10}},
    {"frequency", &SynthParams::frequency, {1, 30000}},
    {"slide", &SynthParams::slide, {-kAny, kAny}},
    {"deltaSlide", &SynthParams::deltaSlide, {-kAny, kAny}},
    {"vibratoDepth", &SynthParams::vibratoDepth, {-48, 48}},
    {"vibratoSpeed", &SynthParams::vibratoSpeed, {0, 1000}},
    {"lowPass", &SynthParams::lowPass, {0, 30000}},
    {"highPass", &SynthParams::highPass, {0, 30000}},
    {"volume", &SynthParams::volume, {0, 1}},
};

// Tries the number table, then the three fields with a form of their own. Anything else is an
// error, so a misspelt field is reported instead of leaving its default in place unnoticed.
bool ReadField(std::string_view key, const json& value, SynthParams& out, std::string& error) {
  for (const NumberField& f : kNumberFields) {
    if (f.name != key) continue;
    float v = 0;
    if (!ReadNumber(value, key, v, error)) return false;
    if (v < f.range.min || v > f.range.max) {
      error = fmt::format("\"{}\" is {}, outside {}..{}", key, v, f.range.min, f.range.max);
      return false;
    }
    out.*f.member = v;
    return true;
  }
  if (key == "wave") return ReadWave(value, out.wave, error);
  if (key == "steps") return ReadSteps(value, out.steps, error);
  if (key == "seed") {
    // Refuses -1 and 1.5 by type, and compares as 64 bits before narrowing, since 4294967296 read
    // straight into 32 bits would turn into 0.
    if (!value.is_number_unsigned() || value.get<uint64_t>() > UINT32_MAX) {
      error = "\"seed\" must be a whole number from 0 to 4294967295";
      return false;
    }
    out.seed = value.get<uint32_t>();
    return true;
  }
  error = "unknown field \"" + std::string(key) + "\"";
  return false;
}

// Needs a sample rate above zero. A length of exactly maxSeconds passes: at 44100 Hz, 88200
// samples are 2 s and fit a limit of 2.
bool CheckLength(size_t samples, int sampleRate, double maxSeconds, std::string& error) {
  const double seconds = static_cast<double>(samples) / sampleRate;
  if (seconds <= maxSeconds) return true;
  error = fmt::format("it would last {:.1f} s, longer than the {} s a file may make", seconds,
                      maxSeconds);
  return false;
}

// Adds `in` into `out` from `at` on, growing `out` as needed.
void MixAt(const std::vector<float>& in, size_t at, std::vector<float>& out) {
  // Never shrinks: 50 samples mixed at 80 into 100 make 130, while 10 samples at 0 leave the
  // length at 100. Sums may leave -1..1 until Clamp runs.
  if (out.size() < at + in.size()) out.resize(at + in.size(), 0.0f);
  for (size_t i = 0; i < in.size(); ++i) out[at + i] += in[i];
}

// Run once on the finished mix. Clamping part way would cut peaks that a later layer or note might
// have cancelled.
void Clamp(std::vector<float>& samples) {
  for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
}

// Adds one synthesised set of fields to what out already holds, so layers build up over repeated
// calls. It fails before touching out.
bool MakeLayer(const json& j, int sampleRate, std::vector<float>& out, std::string& error,
               bool isLayer) {
  if (!j.is_object()) {
    error = "a sound must be an object of synth fields";
    return false;
  }
  SynthParams params;
  std::vector<std::string_view> extra;
  // Passed as an extra key so that ReadSynthParams skips it; in a sound without layers, "delay"
  // stays an unknown field.
  if (isLayer) extra.push_back("delay");
  if (!ReadSynthParams(j, params, error, extra)) return false;
  float delay = 0;
  if (isLayer && j.contains("delay")) {
    if (!ReadNumber(j["delay"], "delay", delay, error)) return false;
    // Must come before the conversion to a sample count, where a negative delay would become a
    // huge unsigned offset.
    if (delay < 0 || delay > kMaxSoundSeconds) {
      error = "\"delay\" must be seconds, 0 or more";
      return false;
    }
  }
  const size_t at = static_cast<size_t>(std::lround(static_cast<double>(delay) * sampleRate));
  // The delay counts towards the limit, and the length is worked out from the fields, before any
  // samples are made.
  if (!CheckLength(at + SynthLength(params, sampleRate), sampleRate, kMaxSoundSeconds, error))
    return false;
  std::vector<float> layer;
  Synthesize(params, sampleRate, layer);
  MixAt(layer, at, out);
  return true;
}

struct Note {
  float hz = 0;  // 0: a rest
  float beats = 0;
};

// Splits at the first space: "C#4 0.5" gives the name "C#4" and 0.5 beats, and "C4" alone lasts
// one beat. A value that is not a string is read as empty text and refused at the end, where the
// message quotes it as written.
bool ReadNote(const json& j, Note& out, std::string& error) {
  const std::string text = j.is_string() ? j.get<std::string>() : std::string();
  const size_t space = text.find(' ');
  const std::string_view name = std::string_view(text).substr(0, space);
  std::string_view length =
      space == std::string::npos ? std::string_view("1") : std::string_view(text).substr(space);
  while (!length.empty() && length.front() == ' ') length.remove_prefix(1);
  const std::string lengthText(length);
  char* end = nullptr;
  // strtof needs the terminated copy. It stops at the first character it cannot use, so end must
  // be at the terminator, which refuses "0.5x"; it also accepts "inf", hence the finite test.
  out.beats = std::strtof(lengthText.c_str(), &end);
  const bool lengthOk =
      !lengthText.empty() && end && *end == '\0' && out.beats > 0 && std::isfinite(out.beats);
  out.hz = 0;
  // A rest keeps the 0 set just above, which PlayVoice takes as silence of the same length.
  const bool nameOk = name == "-" || NoteFrequency(name, out.hz);
  if (!j.is_string() || !lengthOk || !nameOk) {
    error = "note " + j.dump() + " is not \"<note or -> <beats>\" (e.g. \"C#4 0.5\")";
    return false;
  }
  return true;
}

// gate is the share of a note's time for which it is held, transpose is in semitones, and beats is
// the sum of the notes, rests included.
struct Voice {
  SynthParams instrument;
  std::vector<Note> notes;
  float volume = 1, gate = 0.9f, transpose = 0;
  double beats = 0;
};

// Keys may come in any order, since each is stored on its own and what is required is checked
// after the loop. A named instrument must already be in the map, so MakeMusic reads the
// instruments before the voices.
bool ReadVoice(const json& j, const std::map<std::string, SynthParams, std::less<>>& instruments,
               Voice& out, std::string& error) {
  if (!j.is_object()) {
    error = "a voice must be an object with \"instrument\" and \"notes\"";
    return false;
  }
  for (const auto& [key, value] : j.items()) {
    if (key == "instrument") {
      if (value.is_string()) {
        auto it = instruments.find(value.get_ref<const std::string&>());
        if (it == instruments.end()) {
          error = "no instrument named " + value.dump();
          return false;
        }
        out.instrument = it->second;
      } else if (!value.is_object() || !ReadSynthParams(value, out.instrument, error)) {
        // ReadSynthParams has written its own message for a bad field; this one is for a value
        // that never reached it.
        if (!value.is_object()) error = "\"instrument\" must be a name or synth fields";
        return false;
      }
    } else if (key == "notes") {
      if (!value.is_array() || value.empty()) {
        error = "\"notes\" must be a list of notes";
        return false;
      }
      for (const json& n : value) {
        Note note;
        if (!ReadNote(n, note, error)) return false;
        out.notes.push_back(note);
        // Each note is longer than zero, so a voice with notes has a positive length and
        // PlayVoice's repeats move forward.
        out.beats += note.beats;
      }
    } else if (key == "volume") {
      if (!ReadNumber(value, key, out.volume, error)) return false;
      if (out.volume < 0 || out.volume > 4) {
        error = "voice \"volume\" must be in 0..4";
        return false;
      }
    } else if (key == "gate") {
      if (!ReadNumber(value, key, out.gate, error)) return false;
      if (out.gate <= 0 || out.gate > 1) {
        error = "\"gate\" must be in (0, 1]";
        return false;
      }
    } else if (key == "transpose") {
      if (!ReadNumber(value, key, out.transpose, error)) return false;
    } else {
      error = "unknown voice field \"" + key + "\"";
      return false;
    }
  }
  // An empty list was refused in the loop, so no notes here means that the key is missing.
  if (!j.contains("instrument") || out.notes.empty()) {
    error = "a voice needs an \"instrument\" and \"notes\"";
    return false;
  }
  return true;
}

// Plays `voice` (repeated to fill `songBeats`) into the circular `song`.
void PlayVoice(const Voice& voice, double secondsPerBeat, double songBeats, int sampleRate,
               std::vector<float>& song, std::vector<float>& scratch) {
  const size_t length = song.size();
  // Twelve semitones double the frequency: a transpose of 12 gives 2, and -12 gives 0.5.
  const float pitch = std::exp2(voice.transpose / 12.0f);
  double beat = 0;
  uint32_t played = 0;
  // The tolerance absorbs rounding in the summed beats; without it a voice ending a hair early
  // would start one more note at the song's end. A voice of 4 beats plays twice in a song of 8.
  while (beat < songBeats - 1e-9) {
    for (const Note& note : voice.notes) {
      // Tested for each note too, so the last repeat can stop part way: a voice of 3 beats in a
      // song of 8 gets two full rounds and 2 beats of a third.
      if (beat >= songBeats - 1e-9) break;
      const double start = beat;
      beat += note.beats;
      if (note.hz <= 0) continue;
      SynthParams p = voice.instrument;
      p.frequency = note.hz * pitch;
      // The attack is part of the held time. At 120 beats per minute, one beat with gate 0.9 is
      // held for 0.45 s, and an attack of 0.05 s leaves 0.4 s of sustain. A note shorter than its
      // attack gets none.
      p.sustain = std::max(0.0f, static_cast<float>(voice.gate * note.beats * secondsPerBeat) -
                                     std::max(p.attack, kMinAttack));
      // A voice's volume may be up to 4, so the product can pass 1: 0.5 times 4 is held at 1.
      p.volume = std::clamp(p.volume * voice.volume, 0.0f, 1.0f);
      p.seed = voice.instrument.seed + played++;  // each drum hit its own noise
      scratch.clear();
      Synthesize(p, sampleRate, scratch);
      const size_t at = static_cast<size_t>(std::llround(start * secondsPerBeat * sampleRate));
      // What rings past the end goes on at the beginning, where it is heard when the clip loops.
      // With a length of 1000, 30 samples from 990 fill 990..999 and then 0..19.
      for (size_t i = 0; i < scratch.size(); ++i) song[(at + i) % length] += scratch[i];
    }
  }
}

}  // namespace

// Fields that j does not name keep the value out came with. Keys in allowed are skipped for the
// caller to read. After a failure out may be partly filled.
bool ReadSynthParams(const json& j, SynthParams& out, std::string& error,
                     const std::vector<std::string_view>& allowed) {
  if (!j.is_object()) {
    error = "synth fields must be an object";
    return false;
  }
  for (const auto& [key, value] : j.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    if (!ReadField(key, value, out, error)) return false;
  }
  return true;
}

bool MakeSound(const json& j, int sampleRate, std::vector<float>& out, std::string& error) {
  out.clear();
  // The presence of "layers" alone decides which of the two forms is read.
  if (j.is_object() && j.contains("layers")) {
    const json& layers = j["layers"];
    if (!layers.is_array() || layers.empty()) {
      error = "\"layers\" must be a non-empty list of sounds";
      return false;
    }
    for (const auto& [key, value] : j.items())
      if (key != "layers") {
        error = "a sound with \"layers\" has no other fields (found \"" + key + "\")";
        return false;
      }
    // Layers are mixed in as they are read, so after a failure out can still hold the earlier
    // ones; the return value decides whether it may be used.
    for (size_t i = 0; i < layers.size(); ++i)
      if (!MakeLayer(layers[i], sampleRate, out, error, true)) {
        error = "layer " + std::to_string(i) + ": " + error;
        return false;
      }
  } else if (!MakeLayer(j, sampleRate, out, error, false)) {
    return false;
  }
  Clamp(out);
  return true;
}

bool MakeMusic(const json& j, int sampleRate, std::vector<float>& out, std::string& error) {
  out.clear();
  if (!j.is_object()) {
    error = "music must be an object with \"tempo\" and \"voices\"";
    return false;
  }
  // Done before the required fields are looked for, so a misspelt "tempo" is named as unknown
  // instead of reported as missing.
  for (const auto& [key, value] : j.items())
    if (key != "tempo" && key != "instruments" && key != "voices") {
      error = "unknown field \"" + key + "\"";
      return false;
    }
  float tempo = 0;
  // The range also rules out a zero or negative tempo before 60 is divided by it. Any failure gets
  // the one message below in place of ReadNumber's.
  if (!j.contains("tempo") || !ReadNumber(j["tempo"], "tempo", tempo, error) || tempo < 10 ||
      tempo > 600) {
    error = "\"tempo\" must be beats per minute, 10..600";
    return false;
  }
  std::map<std::string, SynthParams, std::less<>> instruments;
  if (j.contains("instruments")) {
    if (!j["instruments"].is_object()) {
      error = "\"instruments\" must be an object of named synth fields";
      return false;
    }
    // Indexing the map makes an entry with default fields, which ReadSynthParams then fills in
    // place.
    for (const auto& [name, params] : j["instruments"].items())
      if (!ReadSynthParams(params, instruments[name], error)) {
        error = "instrument \"" + name + "\": " + error;
        return false;
      }
  }
  if (!j.contains("voices") || !j["voices"].is_array() || j["voices"].empty()) {
    error = "\"voices\" must be a non-empty list";
    return false;
  }
  // All voices are read before any is played, because the longest one sets the length that the
  // others repeat to fill.
  std::vector<Voice> voices(j["voices"].size());
  double songBeats = 0;
  for (size_t i = 0; i < voices.size(); ++i) {
    if (!ReadVoice(j["voices"][i], instruments, voices[i], error)) {
      error = "voice " + std::to_string(i) + ": " + error;
      return false;
    }
    songBeats = std::max(songBeats, voices[i].beats);
  }
  // At 120 beats per minute a beat is 0.5 s, so 16 beats are 8 s, or 352800 samples at 44100 Hz.
  const double secondsPerBeat = 60.0 / tempo;
  const size_t length = static_cast<size_t>(std::llround(songBeats * secondsPerBeat * sampleRate));
  if (!CheckLength(length, sampleRate, kMaxMusicSeconds, error)) return false;
  // Full length from the start: PlayVoice wraps at the buffer's size and never grows it.
  out.assign(length, 0.0f);
  std::vector<float> scratch;
  for (const Voice& voice : voices)
    PlayVoice(voice, secondsPerBeat, songBeats, sampleRate, out, scratch);
  Clamp(out);
  return true;
}

// Reads a letter, an optional # or b, and an octave from 0 to 9, with A4 at 440 Hz. A4 is (4 + 1)
// * 12 + 9 = 69, and C4 is 60, about 261.6 Hz. On failure hz is left as it was.
bool NoteFrequency(std::string_view name, float& hz) {
  // Counted from C because the octave number changes there: B3 is 59 and C4 is 60.
  static constexpr int kFromC[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  // Two characters at least, so that one is left to look at once the letter is taken off.
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
  int semitone = kFromC[name[0] - 'A'];
  name.remove_prefix(1);
  if (name[0] == '#' || name[0] == 'b') {
    // May step out of the octave, and the sum still comes out right: Cb4 is 59, the same as B3.
    semitone += name[0] == '#' ? 1 : -1;
    name.remove_prefix(1);
  }
  int octave = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), octave);
  // "C#" leaves no digits and fails in from_chars; "C4x" stops before the end and is refused as
  // well.
  if (ec != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 9)
    return false;
  const int midi = (octave + 1) * 12 + semitone;
  hz = static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
  return true;
}

}  // namespace engine
