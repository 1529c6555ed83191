// Colour markup and UTF-8 decoding: what text drawing builds its runs and glyphs from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Markup.h"
#include "engine/render/TextUtf8.h"

namespace {

using engine::Color32;
using engine::TextRun;

// Tags with six digits are expected to give alpha 255; the eight digits of 0000ff80 carry their
// own, 0x80.
constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kHalfBlue{0, 0, 255, 0x80},
    kGold{255, 204, 0, 255}, kOdd{0xAB, 0xCD, 0xEF, 255};

TEST(MarkupTest, SplitsTextIntoColouredRunsWithoutTheTags) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<TextRun> want;
  };
  // Closing a tag goes back to the colour around it, so "z" is green again in the nested case. A
  // tag that is not accepted stays in the text letter for letter and does not split the run:
  // "a<zz>b" remains one red run.
  const Case cases[] = {
      {"empty", "", {}},
      {"plain", "hello", {{"hello", false, {}}}},
      {"one colour",
       "a<color=#ff0000>b</color>c",
       {{"a", false, {}}, {"b", true, kRed}, {"c", false, {}}}},
      {"nested, with alpha",
       "<color=#00ff00>x<color=#0000ff80>y</color>z</color>",
       {{"x", true, kGreen}, {"y", true, kHalfBlue}, {"z", true, kGreen}}},
      {"case-insensitive", "<COLOR=#AbCdEf>q</Color>", {{"q", true, kOdd}}},
      {"Hangul inside",
       "<color=#ffcc00>피해</color> 12",
       {{"피해", true, kGold}, {" 12", false, {}}}},
      {"left open lasts to the end", "<color=#ff0000>abc", {{"abc", true, kRed}}},
      {"colour by name is text", "<color=red>x</color>", {{"<color=red>x</color>", false, {}}}},
      {"five digits is text", "<color=#12345>b", {{"<color=#12345>b", false, {}}}},
      {"nine digits is text", "<color=#123456789>b", {{"<color=#123456789>b", false, {}}}},
      {"close without open is text", "</color>a", {{"</color>a", false, {}}}},
      {"other tags are text", "<b>c</b>", {{"<b>c</b>", false, {}}}},
      {"cut-off tag is text", "a<color=#ff0000", {{"a<color=#ff0000", false, {}}}},
      {"a lone '<' is text", "1 < 2", {{"1 < 2", false, {}}}},
      {"bad tag inside a run stays in the run",
       "<color=#ff0000>a<zz>b</color>",
       {{"a<zz>b", true, kRed}}},
  };
  // One vector serves all the cases, so ParseMarkup has to replace what the previous case left in
  // it rather than append.
  std::vector<TextRun> runs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ParseMarkup(c.text, runs);
    EXPECT_EQ(runs, c.want);
  }
}

TEST(MarkupTest, NestingPastTheLimitDrawsTheExtraTagsAsText) {
  std::string text;
  // The <= makes one tag more than the limit. That last tag opens nothing and stays as text in
  // front of the "x", in the colour of the tags already open. Tags with no text between them leave
  // no empty runs, hence a single run.
  for (int i = 0; i <= engine::kMaxMarkupDepth; ++i) text += "<color=#ff0000>";
  text += "x";
  std::vector<TextRun> runs;
  engine::ParseMarkup(text, runs);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "<color=#ff0000>x");
  EXPECT_TRUE(runs[0].hasColor);
}

TEST(Utf8Test, DecodesHangulAndReadsBrokenBytesAsReplacementOneByteAtATime) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u32string want;
  };
  // A byte that starts no valid sequence gives one U+FFFD and reading resumes at the very next
  // byte. In E0 41 41 only E0 is lost and both 41s are read as "A"; the three bytes of an encoded
  // surrogate give three replacements.
  const Case cases[] = {
      {"ascii", "a1", U"a1"},
      {"Hangul", "한글", U"한글"},
      {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"cut off at the end", "a\xED\x95", U"a\uFFFD\uFFFD"},
      {"stray continuation", "\x80z", U"\uFFFDz"},
      {"bad continuation", "\xE0\x41\x41", U"\uFFFDAA"},
      {"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::u32string got;
    // DecodeUtf8 moves "at" past what it has read, which is why the loop has no step of its own.
    // It must advance by at least one byte even on broken input, or this would never end.
    for (size_t at = 0; at < c.bytes.size();) got += engine::DecodeUtf8(c.bytes, at);
    EXPECT_EQ(got, c.want);
  }
}

}  // namespace
