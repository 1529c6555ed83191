// Drawing whole frames offscreen and reading the pixels back: placement, transforms, draw order,
// the hit flash, batching, clones, the overlay and screenshots.
//
// The camera sees 4x4 world units on a 64x64 output, so one sprite pixel (ppu 16) is one screen
// pixel and world (x, y) lands at screen (32 + 16x, 32 - 16y).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/PixelArt.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::Vec3;

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};
constexpr engine::Color kBackground{0.2f, 0.4f, 0.6f, 1};

// 16x16 pictures: `left` on columns 0..7, `right` on 8..15.
engine::PixelArt Halves(Color32 left, Color32 right) {
  // The pixels per unit and pivot keep their defaults, 16 and the centre, so the sprite is one
  // world unit square. Placed at the origin it covers screen pixels 24 to 39 both ways, with the
  // colour change at x = 32.
  engine::PixelArt art;
  art.width = art.height = 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) art.pixels.push_back(x < 8 ? left : right);
  return art;
}

struct Probe {
  int x, y;
  Color32 want;
};

class RenderSystemTest : public testing_support::TestWorld {
 protected:
  RenderSystemTest() : render_(engine::Offscreen{64, 64}) {
    engine::RegisterRenderKinds();
    engine::SpriteLibrary::Global();  // the game's sprites load before any log is watched
    // The engine now reaches render_ through the system list, so each Frames call in a test draws
    // as part of the frame. The destructor has to undo this.
    engine_.AddSystem(render_);
    red_ = library_.Add("red", Halves(kRed, kRed));
    green_ = library_.Add("green", Halves(kGreen, kGreen));
    split_ = library_.Add("split", Halves(kRed, kBlue));
    halfGreen_ = library_.Add("half_green", Halves(kGreen, Color32{}));
  }
  // render_ is a member of this class and is destroyed before the base that holds engine_.
  // Removing it here keeps the engine from holding a system that no longer exists.
  ~RenderSystemTest() override { engine_.RemoveSystem(render_); }

  engine::Camera& AddCamera() {
    auto& o = scene().CreateObject("Camera");
    o.SetPosition({0, 0, -10});
    auto& camera = o.AddBehaviour<engine::Camera>();
    // The orthographic size is half the visible height: 2 gives 4 units over 64 pixels, so 16
    // pixels a unit. The probe coordinates in this file are worked out from that.
    camera.SetOrthographicSize(2);
    camera.SetBackgroundColor(kBackground);
    return camera;
  }
  engine::SpriteRenderer& AddSprite(const engine::Sprite* sprite, Vec3 at,
                                    const char* name = "Sprite") {
    auto& o = scene().CreateObject(name);
    o.SetPosition(at);
    auto& r = o.AddBehaviour<engine::SpriteRenderer>();
    r.SetSprite(sprite);
    return r;
  }
  // Runs one engine frame, which renders through the added system, and then copies the output into
  // frame_ for the probes. It returns void because a fatal assertion can't be used in a function
  // that returns a value.
  void Draw() {
    Frames(1);
    ASSERT_TRUE(render_.CaptureFrame(frame_));
  }
  // Colours within 2 of the wanted ones: blending rounds differently between renderers.
  void ExpectPixels(std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
      const Color32 got = frame_.GetPixel32(p.x, p.y);
      // Alpha is not compared; only red, green and blue decide.
      const bool near = std::abs(got.r - p.want.r) <= 2 && std::abs(got.g - p.want.g) <= 2 &&
                        std::abs(got.b - p.want.b) <= 2;
      EXPECT_TRUE(near) << "at " << p.x << "," << p.y << " got " << int(got.r) << "," << int(got.g)
                        << "," << int(got.b) << ", want " << int(p.want.r) << "," << int(p.want.g)
                        << "," << int(p.want.b);
    }
  }
  // Empties the scene between the cases of one test but keeps the camera and the layer settings,
  // which it knows by name. The loop walks the roots by index while destroying them, so it relies
  // on the list staying unchanged until the frame below has run.
  void Clear() {
    for (size_t i = 0; i < scene().RootCount(); ++i)
      if (scene().Root(i).Name() != "Camera" && scene().Root(i).Name() != "Settings")
        scene().Destroy(scene().Root(i));
    Frames(1);
  }

  // A library of the fixture's own, apart from the global one. The four small pictures share an
  // atlas page here, which the tests that expect a single draw call depend on.
  engine::SpriteLibrary library_;
  engine::RenderSystem render_;
  engine::Texture frame_{0, 0};
  // Plain pointers to sprites that library_ owns, filled in by the constructor and valid as long
  // as the library lives.
  const engine::Sprite *red_, *green_, *split_, *halfGreen_;
  // The background as 8-bit channels: 0.2, 0.4 and 0.6 become 51, 102 and 153.
  const Color32 background_ = Color32::FromColor(kBackground);
};

TEST_F(RenderSystemTest, DrawsASceneFromSceneDataAtKnownScreenPositions) {
  auto& global = engine::SpriteLibrary::Global();
  // Scene data looks sprites up by name in the global library, so the fixture's own sprites can't
  // serve here. That library outlives the test, and the check keeps a repeated run in the same
  // process from adding the names twice.
  if (!global.Find("render_test_red")) {
    global.Add("render_test_red", Halves(kRed, kRed));
    global.Add("render_test_split", Halves(kRed, kBlue));
    global.Add("render_test_white", Halves(kWhite, kWhite));
  }
  std::string error;
  ASSERT_TRUE(engine_.LoadSceneFromText("S", R"({"name": "S", "objects": [
    {"name": "Settings", "behaviours": [{"kind": "RenderSettings", "fields": {
        "SortingLayers": ["Floor", "Default"], "BackgroundColor": [0.2, 0.4, 0.6]}}]},
    {"name": "Camera", "position": [0, 0, -10], "behaviours": [
        {"kind": "Camera", "fields": {"OrthographicSize": 2}}]},
    {"name": "Red", "position": [-1, 1], "behaviours": [{"kind": "SpriteRenderer", "fields": {
        "Sprite": "render_test_red", "SortingLayer": "Floor", "OrderInLayer": 2}}]},
    {"name": "Mirrored", "position": [1, -1], "behaviours": [{"kind": "SpriteRenderer", "fields": {
        "Sprite": "render_test_split", "FlipX": true}}]},
    {"name": "Tinted", "position": [1, 1], "behaviours": [{"kind": "SpriteRenderer", "fields": {
        "Sprite": "render_test_white", "Color": [0, 0, 1, 1], "FlashColor": [1, 0, 0],
        "_FlashAmount": 0}}]}
  ]})",
                                        error))
      << error;
  Draw();
  // "Red" at (-1, 1) is centred on (16, 16) and covers 8 to 23, so (9, 9) and (22, 22) lie just
  // inside opposite corners and (25, 16) just past the right edge. "Mirrored" is centred on (48,
  // 48) and "Tinted" on (48, 16), where white times blue gives blue.
  ExpectPixels({{2, 2, background_},
                {61, 61, background_},
                {9, 9, kRed},
                {22, 22, kRed},
                {25, 16, background_},
                {44, 48, kBlue},  // mirrored: the right half now on the left
                {52, 48, kRed},
                {48, 16, kBlue}});
  // The overlay learns the output size from the render system while a frame is drawn, so this is
  // checked after Draw.
  EXPECT_EQ(engine::Overlay::Current().ScreenWidth(), 64);
  EXPECT_EQ(engine::Overlay::Current().ScreenHeight(), 64);
}

TEST_F(RenderSystemTest, PlacesSpritesByPositionRotationScaleAndMirroring) {
  AddCamera();
  auto& r = AddSprite(split_, {0, 0});  // red on the left, blue on the right
  struct Case {
    const char* what;
    float degrees;
    Vec3 scale;
    bool flipX;
    std::vector<Probe> probes;
  };
  const Color32 bg = background_;
  // Rotation is counterclockwise: after 90 degrees the red left half points down, so red is at y =
  // 36 and blue at y = 28. Scaled by 2 and 0.5 the sprite covers x 16 to 47 and y 28 to 35; x = 18
  // and x = 46 would be background at normal size.
  const Case cases[] = {
      {"upright", 0, {1, 1, 1}, false, {{28, 32, kRed}, {36, 32, kBlue}, {20, 32, bg}}},
      {"FlipX", 0, {1, 1, 1}, true, {{28, 32, kBlue}, {36, 32, kRed}}},
      {"negative x scale", 0, {-1, 1, 1}, false, {{28, 32, kBlue}, {36, 32, kRed}}},
      {"turned a quarter left", 90, {1, 1, 1}, false, {{32, 36, kRed}, {32, 28, kBlue}}},
      {"turned half round", 180, {1, 1, 1}, false, {{28, 32, kBlue}, {36, 32, kRed}}},
      {"stretched",
       0,
       {2, 0.5f, 1},
       false,
       {{18, 32, kRed}, {46, 32, kBlue}, {12, 32, bg}, {32, 22, bg}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rotation, scale and mirroring are set afresh for each case, so nothing carries over from the
    // case before on the shared sprite.
    r.Object().SetRotation(c.degrees);
    r.Object().SetLocalScale(c.scale);
    r.SetFlipX(c.flipX);
    Draw();
    for (const Probe& p : c.probes) ExpectPixels({p});
  }
}

TEST_F(RenderSystemTest, TilesEdgeToEdgeLeaveNoGapsAtAnyScale) {
  auto& camera = AddCamera();
  // The 9x9 tiles cover -4.5 to 4.5 units both ways. The widest view below reaches 3.1 units from
  // the centre, so the outer edge of the grid never comes into sight and a pixel that isn't red
  // must be a seam.
  for (int x = -4; x <= 4; ++x)
    for (int y = -4; y <= 4; ++y) AddSprite(red_, {static_cast<float>(x), y * 1.0f});
  // None of these scales is a whole number of pixels a unit, so tile edges fall between pixels,
  // where rounding each tile by itself could open a gap.
  for (float halfHeight : {2.3f, 1.7f, 3.1f, 2.05f}) {  // 13.9, 18.8, 10.3, 15.6 pixels a unit
    SCOPED_TRACE(halfHeight);
    camera.SetOrthographicSize(halfHeight);
    Draw();
    int gaps = 0;
    // The comparison is exact, unlike ExpectPixels, so even a faint blend of background at a seam
    // counts as a gap.
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) gaps += frame_.GetPixel32(x, y) != kRed;
    EXPECT_EQ(gaps, 0) << "the background shows between tiles";
  }
}

TEST_F(RenderSystemTest, DrawOrderIsLayerThenOrderThenLowerInFront) {
  AddCamera();
  auto& settings = scene().CreateObject("Settings").AddBehaviour<engine::RenderSettings>();
  // The position in this list is the layer's rank: "Back" is layer 0 and is drawn first, "Front"
  // is layer 1 and is drawn over it.
  settings.SetSortingLayers({"Back", "Front"});
  struct Side {
    const char* layer;
    int order;
    float y;
  };
  struct Case {
    const char* what;
    Side a, b;  // a is always enabled first, so "later on top" alone would show b
    bool aOnTop;
    // The last two cases both use "Nowhere" but only the first expects a line, because an unknown
    // layer name is reported once. The order of these cases therefore matters.
    size_t logLines;
  };
  const Case cases[] = {
      {"layer beats order", {"Front", 0, 0}, {"Back", 5, 0}, true, 0},
      {"order within a layer", {"Back", 1, 0}, {"Back", 0, 0}, true, 0},
      {"lower on the screen in front", {"Back", 0, -0.25f}, {"Back", 0, 0.25f}, true, 0},
      {"equal: enabled later on top", {"Back", 0, 0}, {"Back", 0, 0}, false, 0},
      {"unknown layer is layer 0", {"Nowhere", 1, 0}, {"Back", 0, 0}, true, 1},
      {"unknown layer is below layer 1", {"Nowhere", 1, 0}, {"Front", 0, 0}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so the line count below belongs to this case alone.
    engine::LogCapture log;
    // The offsets of 0.25 units move a sprite by 4 pixels. The lower one then covers rows 28 to 43
    // and the upper one rows 20 to 35, so both still cover the probed pixel (32, 32).
    auto& a = AddSprite(red_, {0, c.a.y}, "A");
    a.SetSortingLayer(c.a.layer);
    a.SetOrderInLayer(c.a.order);
    auto& b = AddSprite(green_, {0, c.b.y}, "B");
    b.SetSortingLayer(c.b.layer);
    b.SetOrderInLayer(c.b.order);
    Draw();
    ExpectPixels({{32, 32, c.aOnTop ? kRed : kGreen}});
    EXPECT_EQ(log.Lines().size(), c.logLines);
    // Without this the sprites of earlier cases would stay in the scene and take part in the next
    // case's draw order.
    Clear();
  }
}

TEST_F(RenderSystemTest, FlashBlendsTheSpriteTowardAFlatSilhouette) {
  AddCamera();
  auto& r = AddSprite(halfGreen_, {0, 0});  // opaque green left half, transparent right half
  struct Case {
    float amount;
    engine::Color flashColor;
    Color32 want;  // on the opaque half
  };
  // Each channel moves from the sprite's colour toward the flash colour by the amount. Halfway
  // from green (0, 255, 0) to white gives 128, 255, 128.
  const Case cases[] = {
      {0, {1, 1, 1, 1}, kGreen},
      {1, {1, 1, 1, 1}, kWhite},
      {1, {1, 0, 0, 1}, kRed},
      {0.5f, {1, 1, 1, 1}, {128, 255, 128, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    // The amount is set through the material property name here, while the batching test uses
    // SetFlashAmount; both ways lead to the same flash.
    r.SetMaterialFloat("_FlashAmount", c.amount);
    r.SetFlashColor(c.flashColor);
    Draw();
    ExpectPixels({{28, 32, c.want}, {36, 32, background_}});  // the silhouette keeps the shape
    EXPECT_EQ(render_.DrawCalls(), 1) << "the silhouette lives in the sprite's own texture";
  }
}

TEST_F(RenderSystemTest, ManySpritesOfOneAtlasAreOneDrawCallAndTheUnseenAreCulled) {
  AddCamera();
  for (int i = 0; i < 1000; ++i) {
    const engine::Sprite* sprite = i % 3 == 0 ? red_ : i % 3 == 1 ? green_ : split_;
    // The centres run from -2 to 1.9 across and, with i / 40 as a whole number from 0 to 24, from
    // -2 to 1.84 upward. That keeps them inside the view of 2 units either side, so none of the
    // 1000 may be culled.
    auto& r = AddSprite(sprite, {(i % 40) * 0.1f - 2, (i / 40) * 0.16f - 2});
    // Seven orders cut across the three pictures, so the sorted sequence keeps switching between
    // sprites. A batch must be broken by a change of texture, not by a change of sprite.
    r.SetOrderInLayer(i % 7);
    // A flashing sprite still counts as one drawn item, and its silhouette comes from the same
    // page, so these 200 change neither of the totals below.
    if (i % 5 == 0) r.SetFlashAmount(0.5f);
  }
  // These stand at x = 30 and beyond, far right of the view's edge at 2, and must not appear in
  // DrawnItems.
  for (int i = 0; i < 200; ++i) AddSprite(red_, {30.0f + i, 0});
  Draw();
  EXPECT_EQ(render_.DrawnItems(), 1000);
  EXPECT_EQ(render_.DrawCalls(), 1);
}

TEST_F(RenderSystemTest, ACloneOfATemplateDrawsItsSprite) {
  AddCamera();
  auto templ = std::make_unique<engine::SceneObject>("Foe");
  templ->AddBehaviour<engine::SpriteRenderer>().SetSprite(red_);
  // The scene takes ownership of the template and hands back a reference to it, which is what
  // Clone copies from.
  engine::SceneObject& foe = scene().AddTemplate(std::move(templ));
  // The clone lands on screen (48, 48) and covers 40 to 55, leaving the centre free to show
  // whether the template at its default position was drawn.
  scene().Clone(foe, {1, -1});
  Draw();
  ExpectPixels({{48, 48, kRed}, {32, 32, background_}});  // the template itself is never drawn
  EXPECT_EQ(render_.DrawnItems(), 1);
}

TEST_F(RenderSystemTest, OverlayQuadsGoOverTheWorldInOrderAndAreClearedAfterTheFrame) {
  AddCamera();
  AddSprite(red_, {0, 0});
  auto& overlay = engine::Overlay::Current();
  // A quad gives its left, top, width and height in screen pixels with y going down, so this one
  // covers 28 to 35 both ways. A null sprite means a flat fill in the given colour.
  overlay.Submit({nullptr, 28, 28, 8, 8, {1, 1, 0, 1}});   // flat yellow over the sprite
  overlay.Submit({green_, 34, 34, 16, 16, {1, 1, 1, 1}});  // a sprite, partly over the yellow
  overlay.Submit({nullptr, 0, 0, 4, 4, {0, 0, 0, 0.5f}});  // half-transparent black
  Draw();
  const Color32 darkened{25, 51, 76, 255};  // half the background
  // At (35, 35) the yellow and the green quad overlap, and the one submitted later wins. (26, 26)
  // is inside the red sprite but outside both quads, so the world still shows there.
  ExpectPixels({{29, 29, {255, 255, 0, 255}},
                {35, 35, kGreen},
                {26, 26, kRed},
                {48, 48, kGreen},
                {1, 1, darkened},
                {6, 6, background_}});
  EXPECT_TRUE(overlay.Quads().empty());
}

TEST_F(RenderSystemTest, ScreenshotIsTakenAtTheRequestedGameTime) {
  AddCamera();
  AddSprite(red_, {-1, 1});
  const fs::path dir = fs::path(::testing::TempDir()) / "render-shots";
  fs::create_directories(dir);
  const fs::path shot = dir / "at.png";
  // A picture left from an earlier run would make the check that nothing is written yet fail.
  fs::remove(shot);
  engine::LogCapture log;
  // The time is game time in seconds. Two frames give 0.033, so both requests still wait; the
  // fourth brings 0.067, past 0.05, and both are dealt with.
  render_.RequestScreenshot(shot, 0.05);
  // The folder is never created, so writing must fail. The failed request has to leave the pending
  // list as well, or the count below would not reach zero.
  render_.RequestScreenshot(dir / "no-such-folder" / "at.png", 0.05);
  Frames(2);  // 0.033 s
  EXPECT_FALSE(fs::exists(shot));
  EXPECT_EQ(render_.ScreenshotsPending(), 2);
  Frames(2);  // 0.067 s
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_EQ(log.Lines().size(), 2u) << "one line on success, one on failure";
  EXPECT_EQ(render_.ScreenshotsPending(), 0);
  EXPECT_EQ(render_.ScreenshotsFailed(), 1) << "the caller can tell one was not written";
  std::string error;
  auto picture = engine::LoadPng(shot, error);
  ASSERT_TRUE(picture.has_value()) << error;
  ASSERT_EQ(picture->width, 64);
  // The index is y * 64 + x: this is (16, 16), the centre of the sprite at world (-1, 1), and the
  // next one is (60, 2) in the empty corner.
  EXPECT_EQ(picture->pixels[16 * 64 + 16], kRed);
  EXPECT_EQ(picture->pixels[2 * 64 + 60], background_);

  log.Clear();
  EXPECT_TRUE(render_.SaveScreenshot(dir / "now.png"));
  EXPECT_FALSE(render_.SaveScreenshot(dir / "no-such-folder" / "x.png"));
  EXPECT_EQ(log.Lines().size(), 2u) << "one line on success, one on failure";
  // The failure count adds up over requested and immediate screenshots alike: one from the request
  // above and one from this call.
  EXPECT_EQ(render_.ScreenshotsFailed(), 2);
  fs::remove_all(dir);
}

// A reset device has lost the contents of every texture while SDL keeps their handles (the
// driver's own words: they must be made again). Here the loss is made by hand, scribbling over
// the red sprite's copy; after the reset the frame is drawn from the pixels again.
TEST_F(RenderSystemTest, ARendererResetRemakesTheTexturesFromTheirPixels) {
  AddCamera();
  AddSprite(red_, {0, 0});
  Draw();
  ExpectPixels({{32, 32, kRed}});
  // The texture this renderer draws red_ from. It holds the whole atlas page rather than the
  // sprite alone, so its size is asked for before it is overwritten.
  SDL_Texture* copy = red_->texture->GpuTexture(render_.NativeRenderer());
  ASSERT_NE(copy, nullptr);
  int width = 0, height = 0;
  ASSERT_EQ(SDL_QueryTexture(copy, nullptr, nullptr, &width, &height), 0);
  const std::vector<Color32> lost(static_cast<size_t>(width) * height, kGreen);
  // The pitch is the length of a row in bytes, at four bytes a pixel. The null rectangle means the
  // whole texture.
  ASSERT_EQ(SDL_UpdateTexture(copy, nullptr, lost.data(), width * 4), 0);
  // This draw shows that the overwritten copy is really the one in use and is not uploaded again
  // each frame. Otherwise the red at the end would prove nothing about the reset.
  Draw();
  ExpectPixels({{32, 32, kGreen}});  // what a lost device shows without the remake

  engine::LogCapture log;
  // The two resets are separate events. The first makes the textures be built again from their
  // pixels; the second only logs a line.
  render_.RendererReset();
  render_.RenderTargetsReset();
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "renderer reset: textures are made again",
                             "render targets reset: the game draws into none, nothing is lost"}));
  Draw();
  ExpectPixels({{32, 32, kRed}, {2, 2, background_}});
}

TEST(RenderSystemHeadlessTest, WithoutARendererOnlyTheOverlayIsCleared) {
  // Built without an output, the system has no renderer. Render must still empty the overlay, or
  // quads submitted frame after frame would pile up in a headless run.
  engine::RenderSystem render;
  engine::Overlay::Current().Submit({nullptr, 0, 0, 1, 1, {}});
  render.Render();
  EXPECT_TRUE(engine::Overlay::Current().Quads().empty());
  EXPECT_FALSE(render.Draws());
  engine::LogCapture log;
  EXPECT_FALSE(render.SaveScreenshot("never.png"));
  // With no renderer a request can never be met, so it fails at once with its own line and isn't
  // left pending. Together with the call above that makes two failures.
  render.RequestScreenshot("never.png", 0);
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(render.ScreenshotsFailed(), 2);
  EXPECT_EQ(render.ScreenshotsPending(), 0);
}

}  // namespace
