#include "engine/render/Material.h"

#include <set>

#include "engine/platform/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {
namespace {

void WarnUnknownProperty(std::string_view property) {
  static std::set<std::string, std::less<>> warned;
  if (warned.emplace(property).second)
    log::Warning("mesh material has no texture property \"{}\" (it has {})", property,
                 Material::kMainTex);
}

}  // namespace

void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
  if (property == kMainTex)
    mainTextureOffset_ = offset;
  else
    WarnUnknownProperty(property);
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
  if (property == kMainTex) return mainTextureOffset_;
  WarnUnknownProperty(property);
  return {};
}

bool FieldCodec<Material>::Load(Material& out, const nlohmann::json& j, FieldContext& ctx,
                                std::string& error) {
  if (!j.is_object()) {
    error = R"(expected {"MainTexture": "sprite", "Color": [r, g, b, a], "Offset": [x, y]})";
    return false;
  }
  Material material;
  for (auto& [key, value] : j.items()) {
    bool ok = true;
    if (key == "MainTexture")
      ok = FieldCodec<const Sprite*>::Load(material.mainTexture_, value, ctx, error);
    else if (key == "Color")
      ok = FieldCodec<Color>::Load(material.color_, value, ctx, error);
    else if (key == "Offset")
      ok = FieldCodec<Vec2>::Load(material.mainTextureOffset_, value, ctx, error);
    else {
      error = "unknown key \"" + key + "\"";
      ok = false;
    }
    if (!ok) {
      if (error.rfind(key, 0) != 0) error = key + ": " + error;
      return false;
    }
  }
  out = material;
  return true;
}

}  // namespace engine
