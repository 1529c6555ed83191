// The sprite library: picture files found below a folder, packed into atlas pages with their
// pixels intact, bad files skipped with one line, unknown names drawn as the placeholder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/PixelArt.h"
#include "engine/render/Render.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::PixelArt;
using engine::Sprite;

// Every pixel of `sprite` in its atlas equals the picture's, and the ring of pixels around it is
// transparent (the padding that keeps neighbours from bleeding in).
void ExpectPacked(const Sprite& sprite, const PixelArt& art) {
  ASSERT_NE(sprite.texture, nullptr);
  ASSERT_EQ(sprite.width, art.width);
  ASSERT_EQ(sprite.height, art.height);
  const engine::Texture& t = *sprite.texture;
  // Running from -1 up to and including the width and height takes in a ring one pixel wide around
  // the picture, so a neighbour packed too close shows up as well as a wrong pixel inside.
  for (int y = -1; y <= art.height; ++y)
    for (int x = -1; x <= art.width; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < art.width && y < art.height;
      const Color32 want = inside ? art.pixels[y * art.width + x] : Color32{};
      ASSERT_EQ(t.GetPixel32(sprite.x + x, sprite.y + y), want)
          << sprite.name << " at " << x << "," << y;
    }
}

PixelArt Solid(int width, int height, Color32 colour) {
  PixelArt art;
  art.width = width;
  art.height = height;
  // The cast comes before the multiplication so that the product is worked out as size_t rather
  // than int.
  art.pixels.assign(static_cast<size_t>(width) * height, colour);
  return art;
}

class SpriteFolder : public ::testing::Test {
 protected:
  // The folder carries the running test's name, so tests of this fixture don't share files. It is
  // cleared here too, since a run that was cut short never reaches the destructor.
  SpriteFolder()
      : root_(fs::path(::testing::TempDir()) /
              ("sprites-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    fs::remove_all(root_);
  }
  ~SpriteFolder() override { fs::remove_all(root_); }

  // Creates the parent folders as needed. The stream is a temporary that closes at the end of its
  // statement, so the text is on disk before the library reads it.
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << text;
  }

  fs::path root_;
};

TEST_F(SpriteFolder, PacksEveryGoodFileWithItsPixelsAndSkipsBadOnes) {
  // The blank key and six-digit colours here match catArt further down, which is written out by
  // hand so that the loaded pixels are not compared with the parser's own result.
  Write("heroes/cat.sprite",
        "ppu 20\npivot 0.25 0\npalette\n. transparent\nk 102030\n"
        "o f08a24\npixels\nk.o\nook\n");
  Write("heroes/tall.sprite", "palette\na 0000ff\nb 00ff0080\npixels\nab\nba\nab\nba\naa\n");
  Write("broken/ragged.sprite", "palette\na 0000ff\npixels\naa\na\n");
  Write("other/cat.sprite", "palette\na 0000ff\npixels\na\n");  // the name is taken
  Write("readme.txt", "not a picture");

  // A PNG with a settings file beside it.
  PixelArt knob;
  knob.width = 5;
  knob.height = 3;
  // Red rises by 16 and blue falls by 1 with each pixel, up to 224 and down to 241, so the fifteen
  // colours all differ and a swapped, shifted or flipped pixel is noticed.
  for (int i = 0; i < 15; ++i)
    knob.pixels.push_back({static_cast<uint8_t>(i * 16), 200, static_cast<uint8_t>(255 - i), 255});
  engine::Texture knobPicture(5, 3);
  knobPicture.Blit(0, 0, 5, 3, knob.pixels.data());
  std::string error;
  fs::create_directories(root_ / "ui");
  ASSERT_TRUE(engine::SavePng(root_ / "ui/knob.png", knobPicture, error)) << error;
  // The settings file is named after the whole picture file name with ".meta" added, and holds the
  // same ppu and pivot lines that a .sprite file starts with.
  Write("ui/knob.png.meta", "ppu 32\npivot 0 1\n");

  engine::SpriteLibrary library;
  engine::LogCapture log;
  library.LoadFolder(root_);

  // Three of the files count: cat, tall and knob. The ragged picture and the second cat are
  // skipped with a line each, while readme.txt is passed over in silence.
  EXPECT_EQ(library.Count(), 3u);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("broken/ragged.sprite:5:"));
  EXPECT_TRUE(log.Contains("other/cat.sprite")) << "the second file of a name is the one skipped";

  const Sprite* cat = library.Find("cat");
  const Sprite* tall = library.Find("tall");
  const Sprite* png = library.Find("knob");
  ASSERT_TRUE(cat && tall && png);
  const Color32 clear{}, k{0x10, 0x20, 0x30, 255}, o{0xf0, 0x8a, 0x24, 255};
  PixelArt catArt;
  catArt.width = 3;
  catArt.height = 2;
  catArt.pixels = {k, clear, o, o, o, k};
  // This also settles which cat was kept: the one from heroes is 3x2, the one from other is 1x1.
  ExpectPacked(*cat, catArt);
  // The same text goes through the parser directly, which gives the expected pixels including the
  // half-transparent b.
  ExpectPacked(*tall, *engine::ParsePixelArt(
                          "palette\na 0000ff\nb 00ff0080\npixels\nab\nba\nab\nba\naa\n", "t"));
  ExpectPacked(*png, knob);

  EXPECT_FLOAT_EQ(cat->pixelsPerUnit, 20);
  EXPECT_EQ(cat->pivot, (engine::Vec2{0.25f, 0}));
  EXPECT_FLOAT_EQ(png->pixelsPerUnit, 32);
  EXPECT_EQ(png->pivot, (engine::Vec2{0, 1}));
  EXPECT_EQ(library.PageCount(), 1u);
  EXPECT_EQ(cat->texture, png->texture) << "small sprites share one atlas";

  // The path is spelled differently but leads to the same folder. If it were loaded again, its
  // names would be taken and each file would add a line to the log.
  library.LoadFolder(root_ / "." / "heroes" / "..");  // the same folder again
  EXPECT_EQ(log.Lines().size(), 2u) << "a folder loads once";
  EXPECT_EQ(library.Count(), 3u);
}

TEST(SpriteLibraryTest, AFullPageOpensAnotherAndKeepsEverySprite) {
  engine::SpriteLibrary library;
  // 2,000 pictures of mixed sizes, added one by one (not sorted), each its own colour: more than
  // one 2048x1024 page holds.
  auto colourOf = [](int i) {
    // The low byte of the number goes into red and the rest into green, so no two of the 2,000
    // share a colour: 1999 becomes red 207, green 7.
    return Color32{static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 7, 255};
  };
  // The pointers are kept while the library goes on adding sprites and opens further pages, so a
  // Sprite must not move once it has been handed out.
  std::vector<const Sprite*> sprites;
  // Widths run from 24 to 40 and heights from 24 to 46, about 32 x 35 on average. That is roughly
  // 2.24 million pixels before padding, against 2.1 million on a page.
  for (int i = 0; i < 2000; ++i)
    sprites.push_back(
        library.Add("s" + std::to_string(i), Solid(24 + i % 17, 24 + (i * 7) % 23, colourOf(i))));
  EXPECT_GE(library.PageCount(), 2u);
  // Checked only after the last sprite is in, so one that was written over an earlier one's corner
  // is found too.
  for (int i = 0; i < 2000; ++i) {
    const Sprite& s = *sprites[i];
    const int right = s.width - 1, bottom = s.height - 1;
    for (auto [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
      ASSERT_EQ(s.texture->GetPixel32(s.x + x, s.y + y), colourOf(i)) << s.name;
  }
}

TEST(SpriteLibraryTest, UnknownNameIsThePlaceholderWithOneLogLine) {
  engine::SpriteLibrary library;
  engine::LogCapture log;
  // The name is remembered as reported, so drawing a missing sprite every frame can't flood the
  // log: the second call gives the same placeholder and no new line.
  const Sprite& first = library.FindOrPlaceholder("no_such_sprite");
  const Sprite& again = library.FindOrPlaceholder("no_such_sprite");
  EXPECT_EQ(&first, &library.Placeholder());
  EXPECT_EQ(&again, &library.Placeholder());
  // Plain Find keeps answering null even after the placeholder was handed out, so a caller can
  // still tell that the name is missing.
  EXPECT_EQ(library.Find("no_such_sprite"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("no_such_sprite"));
  // A magenta and black checker: it must never pass for real art.
  const Sprite& p = library.Placeholder();
  EXPECT_EQ(p.texture->GetPixel32(p.x, p.y), (Color32{255, 0, 255, 255}));
  EXPECT_EQ(p.texture->GetPixel32(p.x + 4, p.y), (Color32{0, 0, 0, 255}));
}

class SpriteFieldTest : public testing_support::TestWorld {
 protected:
  SpriteFieldTest() {
    engine::RegisterRenderKinds();
    engine::SpriteLibrary::Global();  // loads the game's sprites before any log is watched
  }
  // The value is pasted into the scene text as raw JSON, so a name has to bring its own quotes
  // while null and 7 go in bare. The result is the error text, empty when the scene loaded.
  std::string Load(const std::string& spriteValue) {
    std::string error;
    engine_.LoadSceneFromText("S",
                              R"({"name": "S", "objects": [{"name": "A", "behaviours": [
        {"kind": "SpriteRenderer", "fields": {"Sprite": )" +
                                  spriteValue + "}}]}]}",
                              error);
    return error;
  }
  const Sprite* Loaded() {
    // The chain has no null checks, so it may only be called after a Load that succeeded.
    return scene().Find("A")->GetBehaviour<engine::SpriteRenderer>()->GetSprite();
  }
};

TEST_F(SpriteFieldTest, SceneDataNamesSpritesAndAnUnknownNameStillLoads) {
  // Static, so that a repeated run in the same process adds the name to the global library only
  // once and goes on using the same sprite.
  static const Sprite* known =
      engine::SpriteLibrary::Global().Add("sprite_field_test_known", Solid(2, 2, {1, 2, 3, 255}));
  ASSERT_EQ(Load("\"sprite_field_test_known\""), "");
  EXPECT_EQ(Loaded(), known);

  // An explicit null means no sprite at all. It is not the same as an unknown name, which loads
  // and shows the placeholder.
  ASSERT_EQ(Load("null"), "");
  EXPECT_EQ(Loaded(), nullptr);

  engine::LogCapture log;
  ASSERT_EQ(Load("\"sprite_field_test_missing\""), "");
  EXPECT_EQ(Loaded(), &engine::SpriteLibrary::Global().Placeholder());
  EXPECT_EQ(log.Lines().size(), 1u);

  // A value of the wrong type fails the load, unlike an unknown name, and the error has to mention
  // the field.
  EXPECT_NE(Load("7").find("Sprite"), std::string::npos) << "a number is not a sprite name";
}

}  // namespace
