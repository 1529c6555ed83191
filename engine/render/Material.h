#pragma once
// Material: what a MeshRenderer draws its quad with: a main texture (a sprite: its region of
// whatever atlas it lives in), a colour that multiplies it, and the main texture's offset.
//
// Scene data (the "Material" field of a MeshRenderer), every key optional:
//   {"MainTexture": "fx_dot", "Color": [1, 1, 1, 1], "Offset": [0, 0]}
//
// Texture properties go by name, as shaders name them; this material has one, "_MainTex"
// (kMainTex). Its offset is added to the quad's texture coordinates, and coordinates past the
// region's edge wrap round to its other side, so a growing offset scrolls the picture. Other
// names are one log line each and ignored (read as (0, 0)).
//
// A plain value: copying a renderer (cloning) copies its material; nothing is allocated.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class Material {
 public:
  static constexpr std::string_view kMainTex = "_MainTex";

  const Sprite* MainTexture() const { return mainTexture_; }
  void SetMainTexture(const Sprite* sprite) { mainTexture_ = sprite; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  void SetTextureOffset(std::string_view property, Vec2 offset);
  Vec2 GetTextureOffset(std::string_view property) const;
  Vec2 MainTextureOffset() const { return mainTextureOffset_; }

 private:
  friend struct FieldCodec<Material>;
  const Sprite* mainTexture_ = nullptr;
  Color color_{};
  Vec2 mainTextureOffset_{};
};

template <>
struct FieldCodec<Material> {
  static bool Load(Material& out, const nlohmann::json& j, FieldContext& ctx, std::string& error);
};

}  // namespace engine
