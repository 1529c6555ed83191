#pragma once
// MeshRenderer: draws a unit quad (-0.5..0.5 in its object's space) at the object's world
// transform (position, rotation, lossy scale), textured by its Material. Quads go into the same
// draw list as sprites, sorted with them by the same rule (SortKey), so a quad showing a sprite
// of an atlas batches with the sprites of that atlas.
//
// Scene data: {"kind": "MeshRenderer", "fields": {
//                "Material": {"MainTexture": "fx_dot", "Color": [1, 1, 1, 1], "Offset": [0, 0]},
//                "SortingLayer": "Effects", "OrderInLayer": 0}}
//
// Texture coordinates: one per corner, in the main texture's region (0..1 over the sprite,
// v upward), set by game code (SetUVs); a new renderer shows the whole picture. The material's
// main-texture offset is added to them, and coordinates that leave the region wrap round (an
// axis-aligned quad is cut at the seam, into at most four pieces). A quad whose four
// coordinates are one point shows that one pixel's colour.
//
// No main texture draws nothing. Only enabled renderers (Behaviour::SetEnabled) of active
// objects draw, and only when their bounds touch the camera's view. Drawing allocates nothing:
// the frame's draw list keeps its capacity.
#include <array>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/SortedRenderer.h"
#include "engine/render/WorldDrawables.h"
#include "engine/scene/Registry.h"

namespace engine {

class MeshRenderer : public SortedRenderer {  // the layer and order: SortedRenderer
 public:
  static void Describe(KindBuilder<MeshRenderer>& k);

  // Corners in the order bottom-left, bottom-right, top-left, top-right.
  using QuadUVs = std::array<Vec2, 4>;
  static constexpr QuadUVs kWholePicture{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};

  Material& GetMaterial() { return material_; }
  const Material& GetMaterial() const { return material_; }
  // Materials by number: a quad has one, number 0; any other number is nullptr.
  Material* GetMaterial(int index) { return index == 0 ? &material_ : nullptr; }
  static constexpr int MaterialCount() { return 1; }

  const QuadUVs& UVs() const { return uvs_; }
  void SetUVs(const QuadUVs& uvs) { uvs_ = uvs; }

  // The world box around the drawn quad.
  engine::Bounds Bounds() const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  static void Draw(Behaviour& self, DrawContext& context);
  // World corners in QuadUVs order; the object's world position in `at`.
  void Corners(Vec2 (&corner)[4], Vec3& at) const;

  Material material_;
  QuadUVs uvs_ = kWholePicture;

  DrawableSlot slot_;
};

}  // namespace engine
