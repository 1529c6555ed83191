/*
 * Scans the text once from left to right, ending a run at each recognised tag and keeping the open
 * colours on a fixed stack, whose top colours the next run.
 */
#include "engine/render/Markup.h"

#include <cstdint>
#include <optional>

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=#", kClose = "</color>";

// `prefix` must be lower case, since only `text` is folded, and `at` must not exceed the text's
// size or the unsigned subtraction wraps.
bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[at + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The colour of an opening tag at `at`, and the tag's length; nothing when it is not one.
std::optional<Color32> ReadOpenTag(std::string_view text, size_t at, size_t& length) {
  if (!StartsWithNoCase(text, at, kOpen)) return std::nullopt;
  const size_t digitsAt = at + kOpen.size();
  // Stops at nine digits, one past the longest valid form, so a long hex string is not scanned to
  // its end.
  size_t digits = 0;
  while (digitsAt + digits < text.size() && digits < 9 &&
         Color32::HexDigitValue(text[digitsAt + digits]) >= 0)
    ++digits;
  const std::optional<Color32> colour = Color32::ParseHex(text.substr(digitsAt, digits));
  if (!colour) return std::nullopt;
  if (digitsAt + digits >= text.size() || text[digitsAt + digits] != '>') return std::nullopt;
  length = kOpen.size() + digits + 1;
  return colour;
}

}  // namespace

void ParseMarkup(std::string_view text, std::vector<TextRun>& runs) {
  runs.clear();
  Color32 stack[kMaxMarkupDepth];
  int depth = 0;
  size_t runStart = 0;
  // Must run before `depth` changes, as the run takes the colour in force until now. In
  // "a<color=#ff0000>b</color>" the tag at 1 flushes "a" uncoloured, runStart becomes 1 + 15 = 16,
  // and the closing tag at 17 flushes "b" in red.
  auto flush = [&](size_t end) {
    if (end > runStart)
      runs.push_back({text.substr(runStart, end - runStart), depth > 0,
                      depth > 0 ? stack[depth - 1] : Color32{}});
  };
  for (size_t at = 0; at < text.size();) {
    if (text[at] != '<') {
      ++at;
      continue;
    }
    size_t length = 0;
    if (depth < kMaxMarkupDepth) {
      if (std::optional<Color32> color = ReadOpenTag(text, at, length)) {
        flush(at);
        stack[depth++] = *color;
        at += length;
        runStart = at;
        continue;
      }
    }
    if (depth > 0 && StartsWithNoCase(text, at, kClose)) {
      flush(at);
      --depth;
      at += kClose.size();
      runStart = at;
      continue;
    }
    ++at;  // not a tag: the '<' is text
  }
  flush(text.size());
}

}  // namespace engine
