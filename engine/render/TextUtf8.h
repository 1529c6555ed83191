#pragma once
// UTF-8 decoding for text drawing: scene data and dialog lines are UTF-8 (Korean among them).
#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point that starts at `text[at]`, moving `at` past it. A malformed or cut-off sequence
// reads as U+FFFD and moves one byte, so a broken string still draws (with boxes), never stalls.
inline char32_t DecodeUtf8(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  int extra = 0;
  char32_t cp = 0, min = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    ++at;
    return kReplacementCharacter;
  }
  if (at + extra >= text.size()) {  // cut off at the end
    ++at;
    return kReplacementCharacter;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(at + i);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return kReplacementCharacter;
    }
    cp = cp << 6 | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not text.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++at;
    return kReplacementCharacter;
  }
  at += static_cast<size_t>(extra) + 1;
  return cp;
}

}  // namespace engine
