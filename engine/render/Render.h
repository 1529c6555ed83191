#pragma once
// The drawing module, in one include for game code.
//
//   Sprite, SpriteLibrary   pictures and where they come from (pixel-art text or PNG files)
//   SpriteRenderer          draws a sprite at its object (kind "SpriteRenderer")
//   MeshRenderer, Material  a textured unit quad at its object (kind "MeshRenderer")
//   LineRenderer            draws a polyline, with an optional glow ("LineRenderer")
//   Camera                  the orthographic view and its coordinate conversions ("Camera")
//   RenderSettings          sorting layers and background of a scene ("RenderSettings")
//   Overlay                 screen-space quads for widgets
//   RenderSystem            draws the frame (created by the app, engine/render/RenderSystem.h)
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Registers the behaviour kinds above with the kind registry. Safe to call more than once.
void RegisterRenderKinds();

}  // namespace engine
