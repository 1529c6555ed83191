// Text: the font and its glyph cache, layout, the WorldText behaviour and overlay text, headless
// and drawn offscreen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextUtf8.h"
#include "engine/render/WorldText.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color32;
using engine::Font;
using engine::TextAlign;
using engine::TextLayout;

// Lays the text out at the 32-pixel raster size and returns the width of its widest line in
// pixels.
float WidthOf(const char* text, TextAlign align = TextAlign::Left) {
  TextLayout layout;
  layout.Build(Font::Default(), Font::SizeIndexFor(32), text, align);
  return layout.Width();
}

TEST(FontTest, TheDefaultFontHasHangulAndRasterisesEachGlyphOnce) {
  Font& font = Font::Default();
  ASSERT_TRUE(font.Ok()) << font.Path();
  for (char32_t cp : std::u32string(U"안녕하세요피해18"))
    EXPECT_TRUE(font.HasGlyph(cp)) << static_cast<uint32_t>(cp);
  const int size = Font::SizeIndexFor(32);
  EXPECT_EQ(Font::kSizes[size], 32);
  EXPECT_NEAR(font.LineHeight(size), 32, 2);

  const engine::Glyph& han = font.GetGlyph(size, U'한');
  // The page is used as an index below, so a glyph without a picture, marked by a negative page,
  // has to stop the test here.
  ASSERT_GE(han.page, 0);
  EXPECT_GT(han.width, 10);
  EXPECT_GT(han.advance, 0);
  const size_t glyphs = font.GlyphCount();
  // The same address means that the second request was answered from the cache. The unchanged
  // count on the next line confirms that nothing was rasterised again.
  EXPECT_EQ(&font.GetGlyph(size, U'한'), &han);
  EXPECT_EQ(font.GlyphCount(), glyphs);
  // White ink, coverage in alpha: a vertex colour tints it.
  const engine::Texture& page = font.Atlas().Page(static_cast<size_t>(han.page));
  int inked = 0;
  for (int y = han.y; y < han.y + han.height; ++y)
    for (int x = han.x; x < han.x + han.width; ++x) {
      const Color32 p = page.GetPixel32(x, y);
      if (p.a == 0) continue;
      ++inked;
      // The three channels can only add up to 765 if each is 255, so one sum checks for pure
      // white. Pixels without coverage were left out above.
      EXPECT_EQ(p.r + p.g + p.b, 3 * 255);
    }
  EXPECT_GT(inked, 50);
}

// The faces read the font file from memory, so a glyph first drawn long after the font opened
// needs no file; and Prepare readies the faces without rasterising anything into the atlas, so
// glyphs come out as they would have.
TEST(FontTest, FacesReadTheFileFromMemoryAndPrepareRasterisesNothing) {
  Font& reference = Font::Default();
  ASSERT_TRUE(reference.Ok()) << reference.Path();
  // The process id in the name keeps test processes running at the same time from deleting each
  // other's copy.
  const std::filesystem::path copy =
      std::filesystem::temp_directory_path() / ("pawstorm-font-" + std::to_string(getpid()));
  std::filesystem::copy_file(reference.Path(), copy);
  Font font(copy);
  // The file goes away before any glyph has been asked for, so each glyph below has to come from
  // what the font holds in memory.
  std::filesystem::remove(copy);
  ASSERT_TRUE(font.Ok());
  font.Prepare();
  // A font starts with one empty atlas page; Prepare must add neither a glyph nor a page.
  EXPECT_EQ(font.GlyphCount(), 0u);
  EXPECT_EQ(font.Atlas().PageCount(), 1u);

  const int size = Font::SizeIndexFor(45);
  const engine::Glyph& mine = font.GetGlyph(size, U'냥');
  // The shared font still has its file, so it serves as the measure for size, advance and height
  // above the line.
  const engine::Glyph& theirs = reference.GetGlyph(size, U'냥');
  ASSERT_GE(mine.page, 0);
  EXPECT_EQ(mine.width, theirs.width);
  EXPECT_EQ(mine.height, theirs.height);
  EXPECT_EQ(mine.advance, theirs.advance);
  EXPECT_EQ(mine.top, theirs.top);
}

TEST(FontTest, SizesSnapToTheNearestRasterSize) {
  struct Case {
    float pixels;
    int want;
  };
  // Sizes outside the list go to its ends: 1 becomes 12 and 500 becomes 128. Between 32 and 38 the
  // closer one wins: 34 is 2 away from 32 and 4 from 38, while 36 is the other way round.
  for (const Case& c : {Case{1, 12}, Case{12, 12}, Case{31, 32}, Case{34, 32}, Case{36, 38},
                        Case{127, 128}, Case{500, 128}}) {
    EXPECT_EQ(Font::kSizes[Font::SizeIndexFor(c.pixels)], c.want) << c.pixels;
  }
}

TEST(FontTest, AMissingFontFileIsOneErrorAndTextThatMeasuresNothing) {
  engine::LogCapture log;
  Font missing("/no/such/font.ttf");
  EXPECT_FALSE(missing.Ok());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("/no/such/font.ttf"));
  TextLayout layout;
  // Layout has to cope with a font that never opened: no glyphs, no width, and no further log line
  // needed to say so.
  layout.Build(missing, 3, "18 피해", TextAlign::Center);
  EXPECT_EQ(layout.Width(), 0);
  EXPECT_TRUE(layout.Glyphs().empty());
  EXPECT_FALSE(missing.HasGlyph(U'a'));
}

TEST(TextLayoutTest, MeasuresDigitsKoreanLinesAndIgnoresTags) {
  const float w18 = WidthOf("18"), w188 = WidthOf("188"), w8 = WidthOf("8");
  EXPECT_GT(w18, 0);
  EXPECT_NEAR(w188 - w18, w8, 1.01f) << "one more digit adds one advance";
  EXPECT_GT(WidthOf("안녕하세요"), WidthOf("안녕"));
  EXPECT_GT(WidthOf("안녕"), 40) << "two Hangul syllables at 32 px are wide";
  EXPECT_EQ(WidthOf("<color=#ff0000>18</color>"), w18);
  EXPECT_EQ(WidthOf("1 < 2"), WidthOf("1 < 2"));
  // A "<" that doesn't start a tag is ordinary text and takes up room; if it were swallowed, the
  // two widths would be much closer.
  EXPECT_GT(WidthOf("1 < 2"), WidthOf("12"));

  TextLayout layout;
  layout.Build(Font::Default(), Font::SizeIndexFor(32), "188\n18", TextAlign::Right);
  EXPECT_EQ(layout.LineCount(), 2);
  EXPECT_EQ(layout.Height(), 2 * layout.LineHeight());
  EXPECT_NEAR(layout.Width(), w188, 0.01f);
  // The anchor is x = 0, so right-aligned text lies to its left and the block starts at minus the
  // width of the widest line, here "188".
  EXPECT_EQ(layout.Left(), -w188);
  // Right-aligned: both lines end at x = 0, so the last glyph of each ends near it.
  float lastEnd[2] = {-1e9f, -1e9f};
  for (const engine::LaidGlyph& g : layout.Glyphs()) {
    // Glyph positions count down from the top of the block, so a y of one line height or more puts
    // a glyph on the second line.
    const int line = g.y >= layout.LineHeight() ? 1 : 0;
    lastEnd[line] = std::max(lastEnd[line], g.x + static_cast<float>(g.glyph->width));
  }
  // The ink of a glyph may stop a little short of its advance, hence the 4 pixels of slack.
  for (float end : lastEnd) EXPECT_NEAR(end, 0, 4);
}

TEST(TextLayoutTest, MarkupColoursReachTheGlyphs) {
  TextLayout layout;
  layout.Build(Font::Default(), Font::SizeIndexFor(32), "a<color=#ff000080>bc</color>d",
               TextAlign::Left);
  // The tags themselves produce no glyphs, which leaves a, b, c and d.
  ASSERT_EQ(layout.Glyphs().size(), 4u);
  // Only the glyphs between the tags carry a colour of their own. The others have hasColor false,
  // so the colour of the text as a whole applies to them.
  const bool want[] = {false, true, true, false};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(layout.Glyphs()[i].hasColor, want[i]) << i;
  EXPECT_EQ(layout.Glyphs()[1].color, (Color32{255, 0, 0, 0x80}));
}

class WorldTextTest : public testing_support::TestWorld {
 protected:
  WorldTextTest() { engine::RegisterRenderKinds(); }

  engine::WorldText& AddText(const char* text, engine::Vec3 at = {}) {
    auto& o = scene().CreateObject("Text");
    o.SetPosition(at);
    auto& t = o.AddBehaviour<engine::WorldText>();
    t.SetText(text);
    return t;
  }
};

TEST_F(WorldTextTest, SameTextOrNewColoursKeepTheLayoutNewTextRedoesIt) {
  auto& t = AddText("18");
  // Layout is done on demand: setting the text only marks it as due, and asking for the size
  // carries it out. That is the first of the three counted here.
  const float width = t.Size().x;
  EXPECT_GT(width, 0);
  EXPECT_NEAR(t.Size().y, t.FontSize(), 1e-4f);
  EXPECT_EQ(t.LayoutCount(), 1);
  // Setting equal text is recognised as no change, and colour and outline don't affect glyph
  // positions. Frames run in between to show that drawing doesn't lay out again either.
  t.SetText("18");
  t.SetColor({1, 0, 0, 0.5f});
  t.SetOutlineWidth(2);
  Frames(3);
  EXPECT_EQ(t.Size().x, width);
  EXPECT_EQ(t.LayoutCount(), 1);
  t.SetText("188");
  EXPECT_GT(t.Size().x, width);
  EXPECT_EQ(t.LayoutCount(), 2);
  t.SetAlignment(TextAlign::Left);
  // Called for its effect: the new alignment is not laid out until something needs the layout.
  t.Size();
  EXPECT_EQ(t.LayoutCount(), 3);
}

TEST_F(WorldTextTest, SceneDataSetsEveryFieldAndAnUnknownAlignmentIsOneWarning) {
  engine::LogCapture log;
  std::string error;
  ASSERT_TRUE(engine_.LoadSceneFromText("S", R"({"name": "S", "objects": [
    {"name": "Label", "behaviours": [{"kind": "WorldText", "fields": {
        "Text": "<color=#ffd200>12</color> 피해", "FontSize": 0.5, "Color": [1, 0.5, 0, 0.75],
        "Alignment": "right", "OutlineColor": [0, 0, 1, 1], "OutlineWidth": 1.5,
        "SortingLayer": "Effects", "OrderInLayer": 3}}]},
    {"name": "Odd", "behaviours": [{"kind": "WorldText", "fields": {"Alignment": "middle"}}]}
  ]})",
                                        error))
      << error;
  auto* label = scene().Find("Label")->GetBehaviour<engine::WorldText>();
  EXPECT_EQ(label->Text(), "<color=#ffd200>12</color> 피해");
  EXPECT_EQ(label->FontSize(), 0.5f);
  EXPECT_EQ(label->GetColor(), (engine::Color{1, 0.5f, 0, 0.75f}));
  EXPECT_EQ(label->Alignment(), TextAlign::Right);
  EXPECT_EQ(label->OutlineColor(), (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(label->OutlineWidth(), 1.5f);
  EXPECT_EQ(label->SortingLayer(), "Effects");
  EXPECT_EQ(label->OrderInLayer(), 3);
  // An alignment that isn't known falls back to centre and the scene still loads, so a typing
  // error costs one log line and not the whole scene.
  EXPECT_EQ(scene().Find("Odd")->GetBehaviour<engine::WorldText>()->Alignment(), TextAlign::Center);
  EXPECT_EQ(log.Lines().size(), 1u);
}

// Drawn offscreen: the camera sees 8x4 units on 128x64 pixels (16 a unit); lines are 2 units,
// so 32 pixels, one of the raster sizes.
class TextDrawTest : public WorldTextTest {
 protected:
  TextDrawTest() : render_(engine::Offscreen{128, 64}) {
    // As in the sprite tests, the system is added for the life of the fixture and has to be
    // removed before render_ is destroyed, because the engine in the base class lives longer.
    engine_.AddSystem(render_);
    auto& camera = scene().CreateObject("Camera").AddBehaviour<engine::Camera>();
    camera.Object().SetPosition({0, 0, -10});
    camera.SetOrthographicSize(2);
    camera.SetBackgroundColor({0, 0, 0.5f, 1});
  }
  ~TextDrawTest() override { engine_.RemoveSystem(render_); }

  engine::WorldText& AddBig(const char* text, engine::Vec3 at) {
    auto& t = AddText(text, at);
    t.SetFontSize(2);
    return t;
  }
  // Pixels in [x0, x1) x [y0, y1) close to `want` (ink edges blend into the background).
  int Count(Color32 want, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Color32 p = frame_.GetPixel32(x, y);
        n += std::abs(p.r - want.r) < 16 && std::abs(p.g - want.g) < 16 &&
             std::abs(p.b - want.b) < 16;
      }
    return n;
  }
  void Draw() {
    Frames(1);
    ASSERT_TRUE(render_.CaptureFrame(frame_));
  }

  engine::RenderSystem render_;
  engine::Texture frame_{0, 0};
};

constexpr Color32 kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255};

TEST_F(TextDrawTest, WhiteAndMarkedUpRedTextLandWhereExpectedAndOffscreenTextIsCulled) {
  // Two units at 16 pixels each put this 32 pixels left of the centre at x = 64. The white and the
  // red text thus stay in separate halves of the picture, which the counts below look at one by
  // one.
  AddBig("88", {-2, 0});                        // centred on pixel (32, 32)
  AddBig("<color=#ff0000>88</color>", {2, 0});  // centred on pixel (96, 32)
  AddBig("88", {40, 0});                        // far outside the view
  Draw();
  EXPECT_GT(Count(kWhite, 10, 14, 54, 50), 60);
  EXPECT_EQ(Count(kWhite, 64, 0, 128, 64), 0);
  EXPECT_GT(Count(kRed, 74, 14, 118, 50), 60);
  EXPECT_EQ(Count(kRed, 0, 0, 64, 64), 0);
  // Each text counts as one item, however many glyphs it has, and the one at x = 40 is left out
  // because the view ends at 4.
  EXPECT_EQ(render_.DrawnItems(), 2);
  EXPECT_EQ(render_.DrawCalls(), 1) << "world glyphs and overlay glyphs share the atlas page";
}

TEST_F(TextDrawTest, WidgetAlphaFadesMarkedUpRunsAndOutlineAppearsAroundTheLetters) {
  auto& t = AddBig("<color=#ff0000>88</color>", {0, 0});
  // The tag replaces the colour but not the alpha of the text, which is multiplied in, so fading a
  // label fades its marked-up parts along with it.
  t.SetColor({1, 1, 1, 0});
  Draw();
  EXPECT_EQ(Count(kRed, 0, 0, 128, 64), 0) << "alpha 0 hides the red run too";

  t.SetColor({1, 1, 1, 1});
  t.SetText("88");
  Draw();
  // Taken before the outline is switched on, as the measure for how much white must remain
  // afterwards.
  const int white = Count(kWhite, 0, 0, 128, 64);
  EXPECT_EQ(Count(kBlack, 0, 0, 128, 64), 0);
  t.SetOutlineWidth(2);
  Draw();
  // The outline is black without a colour being set, and the same picture had no black at all
  // before, so these pixels can only come from it.
  EXPECT_GT(Count(kBlack, 0, 0, 128, 64), 40);
  // Some white may be lost where letter edges now blend with black. If the outline were drawn over
  // the letters, far more than half would go.
  EXPECT_GT(Count(kWhite, 0, 0, 128, 64), white / 2) << "letters stay on top of the outline";
}

TEST_F(TextDrawTest, OverlayTextKeepsSubmissionOrderWithQuadsAndMeasuresItself) {
  auto& overlay = engine::Overlay::Current();
  const engine::Vec2 size = overlay.MeasureText("88", 32);
  EXPECT_GT(size.x, 20);
  EXPECT_NEAR(size.y, 32, 0.01f);
  overlay.Submit({nullptr, 0, 0, 64, 64, {0, 1, 0, 1}});  // green under the first text
  // The text is centred on x = 32 with its top at y = 16 and is 32 pixels high. Submitting returns
  // the size that measuring gave, so a caller can place what follows without measuring again.
  EXPECT_EQ(overlay.SubmitText("88", 32, 16, 32, {1, 1, 1, 1}, TextAlign::Center).x, size.x);
  overlay.SubmitText("<color=#ff0000>88</color>", 96, 16, 32, {1, 1, 1, 1}, TextAlign::Center);
  // Covers x from 100 on, cutting off the right end of the text centred on 96. Red left there
  // would mean that text is drawn after all quads instead of in the order of submission.
  overlay.Submit({nullptr, 100, 0, 28, 64, {0, 1, 0, 1}});  // green over part of the second
  Draw();
  EXPECT_GT(Count(kWhite, 0, 0, 64, 64), 60);
  EXPECT_GT(Count(kRed, 64, 0, 100, 64), 30);
  EXPECT_EQ(Count(kRed, 100, 0, 128, 64), 0);
  EXPECT_TRUE(overlay.Quads().empty());
}

}  // namespace
