#pragma once
// WorldText: a text drawn in the world at its object (damage numbers, labels, speech), Korean
// included, with colour markup (engine/render/Markup.h).
//
// Scene data: {"kind": "WorldText", "fields": {
//                "Text": "<color=#ffd200>12</color> 피해", "FontSize": 0.4,
//                "Color": [1, 1, 1, 1], "Alignment": "center",
//                "OutlineColor": [0, 0, 0, 1], "OutlineWidth": 2,
//                "SortingLayer": "Effects", "OrderInLayer": 0}}
//
// Placement: "FontSize" is the height of one line in world units (times the object's scale).
// The object's position is the anchor: the block of lines is centred on it vertically, and each
// line starts at it ("left"), is centred on it ("center", the default) or ends at it ("right").
// The text turns with the object's rotation; a negative scale never mirrors it.
//
// Outline: "OutlineWidth" is in pixels of the font's raster size (0: none); the outline is the
// text drawn eight times around itself in "OutlineColor", so thin digits read over a busy floor.
// Fading the widget's alpha fades text, marked-up runs and outline together.
//
// Layout happens only when the text, the alignment or the raster size changes (the raster size
// follows the on-screen height: see Font). Setting the same text again or changing colours
// keeps the layout; a steady frame allocates nothing.
#include <string>
#include <string_view>

#include "engine/render/SortedRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/WorldDrawables.h"
#include "engine/scene/Registry.h"

namespace engine {

class WorldText : public SortedRenderer {  // the layer and order: SortedRenderer
 public:
  static void Describe(KindBuilder<WorldText>& k);

  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float lineHeight) { fontSize_ = lineHeight; }
  TextAlign Alignment() const { return align_; }
  void SetAlignment(TextAlign align);
  Color OutlineColor() const { return outlineColor_; }
  void SetOutlineColor(Color color) { outlineColor_ = color; }
  float OutlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float pixels) { outlineWidth_ = pixels; }

  // The laid-out size in world units before the object's scale: x the widest line's advance,
  // y the lines' height. Headless it is measured at the raster size last drawn (32 pixels
  // before the first draw).
  Vec2 Size();
  // How many times the text has been laid out (a layout costs glyph look-ups; tests watch it).
  int LayoutCount() const { return layoutCount_; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  static void Draw(Behaviour& self, DrawContext& context);
  // Lays the text out again when it is stale for this raster size.
  const TextLayout& LayoutAt(int sizeIndex);
  void ResolveAlignment();

  std::string text_;
  float fontSize_ = 0.4f;
  Color color_{};
  std::string alignmentName_ = "center";
  Color outlineColor_{0, 0, 0, 1};
  float outlineWidth_ = 0;

  TextAlign align_ = TextAlign::Center;
  TextLayout layout_;
  bool layoutStale_ = true;
  int layoutCount_ = 0;
  int lastSizeIndex_ = Font::SizeIndexFor(32);
  DrawableSlot drawSlot_;  // not "slot_": that would hide the one Ref<WorldText> reads
};

}  // namespace engine
