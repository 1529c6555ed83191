/*
 * Gets and sets a material's texture offset by property name, and loads a whole material from
 * scene JSON, with one warning routine behind both name lookups.
 */
#include "engine/render/Material.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/FieldRecord.h"

namespace engine {
namespace {

void WarnUnknownProperty(std::string_view property) {
  // Shared by all materials for the life of the process, so a wrong name used every frame is
  // logged once, not once per material.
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
  // Read into a fresh material and copied to `out` only on success: a failed load leaves `out` as
  // it was.
  Material material;
  if (!ReadRecord(material, j,
                  R"(expected {"MainTexture": "sprite", "Color": [r, g, b, a], "Offset": [x, y]})",
                  ctx, error, RecordKey{"MainTexture", &Material::mainTexture_},
                  RecordKey{"Color", &Material::color_},
                  RecordKey{"Offset", &Material::mainTextureOffset_}))
    return false;
  out = material;
  return true;
}

}  // namespace engine
