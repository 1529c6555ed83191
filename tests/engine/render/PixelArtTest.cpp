// The text pixel-art format: what a good file gives, and that every kind of fault is one log
// line naming the file and line, and no picture.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/PixelArt.h"

namespace {

using engine::Color32;

TEST(PixelArtTest, ReadsSettingsPaletteAndRowsWithComments) {
  engine::LogCapture log;
  // Only the two blocks after the settings carry pixel data. Comments and the blank line between
  // settings and palette must pass without a log line, which the empty capture below proves.
  auto art = engine::ParsePixelArt(R"(# a test picture
ppu 8            # pixels per unit
pivot 0.5 0      # feet at the bottom

palette
. transparent
k 1B1B24         # outline
o f08a2480
pixels
.kk.
kook
)",
                                   "sprites/test/t.sprite");
  ASSERT_TRUE(art.has_value());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(art->width, 4);
  EXPECT_EQ(art->height, 2);
  EXPECT_FLOAT_EQ(art->pixelsPerUnit, 8);
  EXPECT_EQ(art->pivot, (engine::Vec2{0.5f, 0}));
  // Six hex digits give an opaque colour, so k has alpha 255. Eight digits carry alpha in the last
  // pair, so o has alpha 0x80. The transparent key is the all-zero Color32.
  const Color32 clear{}, k{0x1b, 0x1b, 0x24, 255}, o{0xf0, 0x8a, 0x24, 0x80};
  // Pixels are stored row by row from the top: ".kk." fills indices 0 to 3 and "kook" fills 4 to
  // 7.
  EXPECT_EQ(art->pixels, (std::vector<Color32>{clear, k, k, clear, k, o, o, k}));
}

TEST(PixelArtTest, DefaultsAreSixteenPixelsPerUnitAndACentrePivot) {
  auto art = engine::ParsePixelArt("palette\nx ffffff\npixels\nx\n", "d.sprite");
  ASSERT_TRUE(art.has_value());
  EXPECT_FLOAT_EQ(art->pixelsPerUnit, 16);
  EXPECT_EQ(art->pivot, (engine::Vec2{0.5f, 0.5f}));
}

TEST(PixelArtTest, EachFaultIsOneLineNamingFileAndLine) {
  struct Case {
    const char* what;
    const char* text;
    const char* where;  // "<file>:<line>:"
    const char* says;
  };
  const Case cases[] = {
      {"ragged rows", "palette\nx 000000\npixels\nxx\nxxx\n", "f.sprite:5:", "3 pixels wide"},
      {"unknown key", "palette\nx 000000\npixels\nxx\nxy\n", "f.sprite:5:", "'y'"},
      {"no palette block", "ppu 16\n", "f.sprite:1:", "no palette block"},
      {"no pixels block", "palette\nx 000000\n", "f.sprite:2:", "no pixels block"},
      {"pixels without rows", "palette\nx 000000\npixels\n# nothing\n", "f.sprite:4:", "no rows"},
      {"bad hex", "palette\nx 00zz00\npixels\nx\n", "f.sprite:2:", "colour"},
      {"short hex", "palette\nx 0000\npixels\nx\n", "f.sprite:2:", "colour"},
      {"key defined twice", "palette\nx 000000\nx ffffff\npixels\nx\n", "f.sprite:3:", "twice"},
      {"long key", "palette\nxy 000000\npixels\nx\n", "f.sprite:2:", "one character"},
      {"bad ppu", "ppu 0\npalette\nx 000000\npixels\nx\n", "f.sprite:1:", "ppu"},
      {"bad pivot", "pivot 0.5\npalette\nx 000000\npixels\nx\n", "f.sprite:1:", "pivot"},
      {"unknown setting", "size 4\npalette\n", "f.sprite:1:", "unknown line"},
      {"space in a row", "palette\nx 000000\npixels\nx x\n", "f.sprite:4:", "no spaces"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    EXPECT_FALSE(engine::ParsePixelArt(c.text, "f.sprite").has_value());
    // This has to be fatal, because the messages below index Lines()[0], which needs at least one
    // line to exist.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(c.where)) << log.Lines()[0];
    EXPECT_TRUE(log.Contains(c.says)) << log.Lines()[0];
    EXPECT_TRUE(log.Contains("skipped")) << log.Lines()[0];
  }
}

}  // namespace
