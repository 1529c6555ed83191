// Mesh quads: drawn into the sprites' draw list with their texture coordinates mapped into the
// main texture's region of the atlas, wrapped round by the texture offset, batched with sprites,
// and set up from scene data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelArt.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldDrawables.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color32;
using engine::MeshRenderer;
using engine::Vec2;

constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// 8x8, every pixel its own colour: red 30 x column, green 30 x row counted from the bottom.
engine::PixelArt Numbered() {
  engine::PixelArt art;
  art.width = art.height = 8;
  for (int top = 0; top < 8; ++top)
    for (int x = 0; x < 8; ++x)
      art.pixels.push_back(
          {static_cast<uint8_t>(x * 30), static_cast<uint8_t>((7 - top) * 30), 200, 255});
  return art;
}

// 16x16, red on columns 0..7, blue on 8..15.
engine::PixelArt RedBlue() {
  engine::PixelArt art;
  art.width = art.height = 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) art.pixels.push_back(x < 8 ? kRed : kBlue);
  return art;
}

class MeshRendererTest : public testing_support::TestWorld {
 protected:
  MeshRendererTest() {
    engine::RegisterRenderKinds();
    numbered_ = library_.Add("numbered", Numbered());
    redBlue_ = library_.Add("red_blue", RedBlue());
  }

  MeshRenderer& AddQuad(const engine::Sprite* picture, engine::Vec3 at, engine::Vec3 scale) {
    auto& o = scene().CreateObject("Quad");
    o.SetPosition(at);
    o.SetLocalScale(scale);
    auto& mesh = o.AddBehaviour<MeshRenderer>();
    mesh.GetMaterial().SetMainTexture(picture);
    return mesh;
  }
  static void DrawNow(engine::DrawList& list) {
    list.Clear();
    engine::DrawContext context{list, {{-1e6f, -1e6f}, {1e6f, 1e6f}}};
    engine::WorldDrawables::Global().DrawAll(context);
  }
  // The atlas pixel a texture coordinate of the draw list falls in (V spans the picture and
  // its silhouette below it).
  static Color32 Texel(const engine::Texture& t, Vec2 uv) {
    return t.GetPixel32(static_cast<int>(std::floor(uv.x * t.Width())),
                        static_cast<int>(std::floor(uv.y * 2 * t.Height())));
  }

  engine::SpriteLibrary library_;
  const engine::Sprite *numbered_, *redBlue_;
};

TEST_F(MeshRendererTest, AQuadGoesIntoTheSpriteListAtItsTransformShowingItsRegionOfTheAtlas) {
  auto& sprite = scene().CreateObject("Sprite").AddBehaviour<engine::SpriteRenderer>();
  sprite.SetSprite(redBlue_);
  MeshRenderer& mesh = AddQuad(numbered_, {1, 0.5f, 0}, {2, 1, 1});
  engine::DrawList list;
  DrawNow(list);
  ASSERT_EQ(list.Items().size(), 2u);
  EXPECT_EQ(list.Items()[0].texture, list.Items()[1].texture) << "one atlas: one batch";
  const auto& item = list.Items()[1];
  ASSERT_EQ(item.vertexCount, 4u);
  const engine::DrawVertex* v = &list.Vertices()[item.firstVertex];
  const engine::Texture& atlas = *numbered_->texture;
  // Round the quad from its top-left: the corners of the scaled unit quad and of the region.
  const Vec2 corners[4] = {{0, 1}, {2, 1}, {2, 0}, {0, 0}};
  const float regionX[4] = {0, 8, 8, 0}, regionY[4] = {0, 0, 8, 8};
  const float tenthU = atlas.U(0.1f), tenthV = atlas.V(0.1f, false);  // a tenth of a pixel
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(v[i].position.x, corners[i].x, 1e-5f);
    EXPECT_NEAR(v[i].position.y, corners[i].y, 1e-5f);
    EXPECT_NEAR(v[i].uv.x, atlas.U(numbered_->x + regionX[i]), tenthU);
    EXPECT_NEAR(v[i].uv.y, atlas.V(numbered_->y + regionY[i], false), tenthV);
  }

  // Four corners on the point of pixel (i, j), as the shatter sets them: that pixel's colour.
  for (Vec2 pixel : {Vec2{0, 0}, Vec2{2, 3}, Vec2{4, 1}}) {
    const Vec2 uv{pixel.x / 7, pixel.y / 7};
    mesh.SetUVs({uv, uv, uv, uv});
    DrawNow(list);
    const engine::DrawVertex* p = &list.Vertices()[list.Items()[1].firstVertex];
    const Color32 want{static_cast<uint8_t>(pixel.x * 30), static_cast<uint8_t>(pixel.y * 30), 200,
                       255};
    EXPECT_EQ(Color32::FromColor(numbered_->GetPixel(int(pixel.x), int(pixel.y))), want);
    // Drawn as that pixel's square: its centre is the pixel, its corners at most one pixel apart.
    const Vec2 centre = (p[0].uv + p[2].uv) * 0.5f;
    EXPECT_EQ(Texel(atlas, centre), want) << pixel.x << "," << pixel.y;
    EXPECT_LE(std::fabs(p[2].uv.x - p[0].uv.x), atlas.U(1) + 1e-6f);
    EXPECT_LE(std::fabs(p[2].uv.y - p[0].uv.y), atlas.V(1, false) + 1e-6f);
  }

  mesh.SetEnabled(false);
  DrawNow(list);
  EXPECT_EQ(list.Items().size(), 1u) << "a switched-off renderer draws nothing";
}

TEST_F(MeshRendererTest, OffsetsWrapThePictureRoundPointsShowOnePixelAndQuadsShareTheSpritesCall) {
  engine::RenderSystem render(engine::Offscreen{64, 64});
  engine_.AddSystem(render);
  auto& eye = scene().CreateObject("Camera");
  eye.SetPosition({0, 0, -10});
  eye.AddBehaviour<engine::Camera>().SetOrthographicSize(2);  // 16 screen pixels a unit
  auto& sprite = scene().CreateObject("Sprite").AddBehaviour<engine::SpriteRenderer>();
  sprite.SetSprite(redBlue_);
  sprite.Object().SetPosition({-1.5f, 1.5f, 0});
  MeshRenderer& mesh = AddQuad(redBlue_, {0, -0.5f, 0}, {2, 2, 1});  // screen x 16..48
  engine::Texture frame(0, 0);
  struct Case {
    float offset;
    Color32 left, right;  // at screen x 20 and 44
  };
  const Case cases[] = {
      {0, kRed, kBlue}, {0.5f, kBlue, kRed}, {1.5f, kBlue, kRed}, {-1, kRed, kBlue}};
  for (const Case& c : cases) {
    mesh.GetMaterial().SetTextureOffset(engine::Material::kMainTex, {c.offset, 0});
    Frames(1);
    ASSERT_TRUE(render.CaptureFrame(frame));
    EXPECT_EQ(frame.GetPixel32(20, 40), c.left) << "offset " << c.offset;
    EXPECT_EQ(frame.GetPixel32(44, 40), c.right) << "offset " << c.offset;
    EXPECT_EQ(render.DrawCalls(), 1);
  }

  // A quad on one point of the picture is that pixel's colour all over.
  mesh.GetMaterial().SetTextureOffset(engine::Material::kMainTex, {0, 0});
  for (const float column : {3.0f, 12.0f}) {
    const Vec2 point{column / 15, 0.5f};
    mesh.SetUVs({point, point, point, point});
    Frames(1);
    ASSERT_TRUE(render.CaptureFrame(frame));
    const Color32 want = column < 8 ? kRed : kBlue;
    EXPECT_EQ(frame.GetPixel32(20, 40), want) << "column " << column;
    EXPECT_EQ(frame.GetPixel32(44, 40), want) << "column " << column;
  }
  engine_.RemoveSystem(render);
}

TEST_F(MeshRendererTest, SceneDataSetsTheMaterialAndOrderAndRefusesUnknownKeys) {
  std::string error;
  ASSERT_TRUE(engine_.LoadSceneFromText("S", R"({"name": "S", "objects": [{"name": "Q",
      "behaviours": [{"kind": "MeshRenderer", "fields": {
        "Material": {"MainTexture": "fx_dot", "Color": [1, 0.5, 0, 0.25], "Offset": [0.5, 2]},
        "SortingLayer": "Effects", "OrderInLayer": 3}}]}]})",
                                        error))
      << error;
  const MeshRenderer& mesh = *scene().Find("Q")->GetBehaviour<MeshRenderer>();
  EXPECT_EQ(mesh.GetMaterial().MainTexture(), engine::SpriteLibrary::Global().Find("fx_dot"));
  EXPECT_EQ(mesh.GetMaterial().GetColor(), (engine::Color{1, 0.5f, 0, 0.25f}));
  EXPECT_EQ(mesh.GetMaterial().GetTextureOffset("_MainTex"), (Vec2{0.5f, 2}));
  EXPECT_EQ(mesh.SortingLayer(), "Effects");
  EXPECT_EQ(mesh.OrderInLayer(), 3);
  EXPECT_EQ(mesh.UVs(), MeshRenderer::kWholePicture);

  EXPECT_FALSE(engine_.LoadSceneFromText("S", R"({"name": "S", "objects": [{"name": "Q",
      "behaviours": [{"kind": "MeshRenderer", "fields": {"Material": {"Colour": [1, 1, 1]}}}]}]})",
                                         error));
  EXPECT_NE(error.find("unknown key \"Colour\""), std::string::npos) << error;

  engine::LogCapture log;
  engine::Material material;
  material.SetTextureOffset("_BumpMap", {1, 1});
  EXPECT_EQ(material.GetTextureOffset("_BumpMap"), (Vec2{0, 0}));
  EXPECT_EQ(log.Lines().size(), 1u) << "one line for a property the material lacks";
}

}  // namespace
