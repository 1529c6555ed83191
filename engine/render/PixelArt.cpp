/*
 * Reads pixel art from text, line by line: settings, then a palette of one-character keys, then
 * rows of those keys. SplitLine cuts each line into words, and Parser hands them to the handler of
 * the current section, which only moves forward. The first fault logs a warning with source and
 * line number and ends the parse without a picture. ParseSpriteSettings reads just the settings
 * lines, through the same ParseSetting, into a picture the caller already has.
 */
#include "engine/render/PixelArt.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Larger pictures would not fit an atlas page; pixel art never comes close.
constexpr size_t kMaxSide = 2048;

// The words of one line, without a trailing comment.
struct Words {
  // Views into the line that was split, so the text must outlive them.
  std::array<std::string_view, 4> word;
  size_t count = 0;  // words beyond the fourth are counted, not kept
};

Words SplitLine(std::string_view line) {
  Words w;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    // A '#' starts a comment only at the start of a word: "ppu 16 # small" has two words, while
    // "a#b" is one. It follows that '#' cannot be a palette key.
    if (i == line.size() || line[i] == '#') break;
    size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
    if (w.count < w.word.size()) w.word[w.count] = line.substr(i, end - i);
    ++w.count;
    i = end;
  }
  return w;
}

// The whole word must be a number, so "16px" fails. from_chars also accepts "inf" and "nan", which
// the last test turns away.
bool ParseFloat(std::string_view text, float& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Leaves `out` alone when the text is not a colour.
bool ParseColour(std::string_view text, Color32& out) {
  if (text == "transparent") {
    out = {};
    return true;
  }
  const std::optional<Color32> colour = Color32::ParseHex(text);
  if (!colour) return false;
  out = *colour;
  return true;
}

// Printable ASCII without the space, so a key is always a valid index into the parser's tables of
// 128.
bool IsKey(std::string_view word) { return word.size() == 1 && word[0] > ' ' && word[0] < 127; }

// Reads a `ppu` or `pivot` line; false with `error` set when the line is one but is bad, and
// `handled` false when it is neither.
bool ParseSetting(const Words& w, PixelArt& art, bool& handled, std::string& error) {
  handled = true;
  if (w.word[0] == "ppu") {
    float ppu = 0;
    // The count includes the setting's own name.
    if (w.count != 2 || !ParseFloat(w.word[1], ppu) || ppu <= 0) {
      error = "ppu needs one positive number";
      return false;
    }
    art.pixelsPerUnit = ppu;
    return true;
  }
  if (w.word[0] == "pivot") {
    // Parsed into a local first, so a bad second number leaves the art's pivot as it was.
    Vec2 pivot;
    if (w.count != 3 || !ParseFloat(w.word[1], pivot.x) || !ParseFloat(w.word[2], pivot.y)) {
      error = "pivot needs two numbers";
      return false;
    }
    art.pivot = pivot;
    return true;
  }
  handled = false;
  return true;
}

// Good for one Run: the line number, section and palette build up in the members, and the finished
// picture is moved out.
class Parser {
 public:
  explicit Parser(std::string_view source) : source_(source) {}

  std::optional<PixelArt> Run(std::string_view text) {
    for (size_t start = 0; start < text.size();) {
      // Without a closing newline, find gives npos and the minimum makes the end of the text the
      // end of the line; start then passes the size and the loop stops.
      size_t end = std::min(text.find('\n', start), text.size());
      ++line_;
      if (!Line(text.substr(start, end - start))) return std::nullopt;
      start = end + 1;
    }
    line_ = std::max(line_, 1);  // faults found at the end name the last line
    // The section reached tells what is missing: a text that ends among the settings never had a
    // palette line.
    const char* missing = section_ == Section::kSettings  ? "no palette block"
                          : section_ == Section::kPalette ? "no pixels block"
                          : art_.height == 0              ? "the pixels block has no rows"
                                                          : nullptr;
    if (missing) {
      Reject(missing);
      return std::nullopt;
    }
    return std::move(art_);
  }

 private:
  enum class Section { kSettings, kPalette, kPixels };

  // Returns false every time, so a handler can log and fail in one statement.
  bool Reject(std::string_view what) {
    log::Warning("{}:{}: {}; sprite skipped", source_, line_, what);
    return false;
  }

  bool Line(std::string_view line) {
    const Words w = SplitLine(line);
    // Blank and comment lines are allowed in every section, even between pixel rows; they still
    // count for the line number.
    if (w.count == 0) return true;
    switch (section_) {
      case Section::kSettings:
        return SettingsLine(w);
      case Section::kPalette:
        return PaletteLine(w);
      case Section::kPixels:
        return PixelRow(w);
    }
    return false;
  }

  bool SettingsLine(const Words& w) {
    // Must stand alone: "palette x" falls through and is reported as an unknown line.
    if (w.word[0] == "palette" && w.count == 1) {
      section_ = Section::kPalette;
      return true;
    }
    if (w.word[0] == "pixels") return Reject("pixels block before the palette");
    bool handled = false;
    std::string error;
    if (!ParseSetting(w, art_, handled, error)) return Reject(error);
    if (!handled) return Reject(fmt::format("unknown line \"{}\"", w.word[0]));
    return true;
  }

  bool PaletteLine(const Words& w) {
    // Cannot be mistaken for a colour entry, as keys have one character.
    if (w.word[0] == "pixels" && w.count == 1) {
      section_ = Section::kPixels;
      return true;
    }
    if (!IsKey(w.word[0]))
      return Reject(fmt::format("palette key \"{}\" is not one character", w.word[0]));
    const char key = w.word[0][0];
    Color32 colour;
    if (w.count != 2 || !ParseColour(w.word[1], colour))
      return Reject(fmt::format("key '{}' needs one colour: rrggbb, rrggbbaa or transparent", key));
    if (defined_[static_cast<unsigned char>(key)])
      return Reject(fmt::format("key '{}' is defined twice", key));
    defined_[static_cast<unsigned char>(key)] = true;
    palette_[static_cast<unsigned char>(key)] = colour;
    return true;
  }

  bool PixelRow(const Words& w) {
    if (w.count != 1) return Reject("a pixel row has no spaces");
    const std::string_view row = w.word[0];
    // The first row sets the width for the rest. It is at least 1, since empty lines never get
    // here.
    if (art_.height == 0) {
      if (row.size() > kMaxSide) return Reject("row longer than 2048 pixels");
      art_.width = static_cast<int>(row.size());
    } else if (row.size() != static_cast<size_t>(art_.width)) {
      return Reject(fmt::format("row is {} pixels wide, the first row {}", row.size(), art_.width));
    }
    if (static_cast<size_t>(art_.height) >= kMaxSide) return Reject("more than 2048 rows");
    for (char c : row) {
      // Where char is signed, bytes above 127 are negative; the cast makes them large, and the
      // size test then rejects them before the lookup.
      const auto key = static_cast<unsigned char>(c);
      if (key >= defined_.size() || !defined_[key])
        return Reject(fmt::format("unknown palette key '{}'", c));
      art_.pixels.push_back(palette_[key]);
    }
    // Counted only once the whole row is in, so pixels holds width times height entries after each
    // good row.
    ++art_.height;
    return true;
  }

  std::string_view source_;
  int line_ = 0;
  Section section_ = Section::kSettings;
  PixelArt art_;
  // Kept apart from the colours because no colour value could mark a key as undefined.
  std::array<bool, 128> defined_{};
  std::array<Color32, 128> palette_{};
};

}  // namespace

std::optional<PixelArt> ParsePixelArt(std::string_view text, std::string_view source) {
  return Parser(source).Run(text);
}

// A setting without a line keeps the value `art` came with, and of repeated ones the last counts.
// An empty text succeeds.
bool ParseSpriteSettings(std::string_view text, std::string_view source, PixelArt& art) {
  int lineNumber = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    ++lineNumber;
    const Words w = SplitLine(text.substr(start, end - start));
    // Moved on before the blank-line test, or `continue` would read the same line for ever.
    start = end + 1;
    if (w.count == 0) continue;
    bool handled = false;
    std::string error;
    // A bad setting returns false with its own error; an unknown line returns true with `handled`
    // false, so its message is made here.
    if (!ParseSetting(w, art, handled, error) || !handled) {
      if (!handled) error = fmt::format("unknown line \"{}\"", w.word[0]);
      log::Warning("{}:{}: {}; settings ignored", source, lineNumber, error);
      return false;
    }
  }
  return true;
}

}  // namespace engine
