// The interface's own share of a frame: a heads-up display (bars, texts, the weapon row, the
// joystick) under an open three-row choice dialog, about 60 widgets in all, laid out and drawn
// every frame at a tiny offscreen output (54 x 96), so what is measured is the engine's layout,
// text layout, quad submission, clipping and batching rather than the software renderer's
// pixels. The bar and the clock change every frame, as in play.
//
// Reports µs per frame, allocations per frame, widgets laid out and overlay quads drawn.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/TinyBenchEngine.h"
#include "engine/loop/Engine.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"

namespace {

// Returns one behaviour as a JSON object with no comma after it, so callers join further
// behaviours with ",". The arguments are pasted in as they stand and must already be JSON arrays
// of two numbers, such as "[0.5, 1]".
std::string Rect(const char* anchorMin, const char* anchorMax, const char* pivot,
                 const char* position, const char* size) {
  return std::string(R"({"kind": "RectTransform", "fields": {"AnchorMin": )") + anchorMin +
         R"(, "AnchorMax": )" + anchorMax + R"(, "Pivot": )" + pivot + R"(, "AnchoredPosition": )" +
         position + R"(, "SizeDelta": )" + size + "}}";
}

// Wraps a name, a comma-joined list of behaviours and a comma-joined list of children into one
// scene object. Both lists come without their square brackets, which are added here. Nesting these
// calls builds the whole tree from the leaves up, since a child's text must exist before its
// parent's.
std::string Widget(const std::string& name, const std::string& behaviours,
                   const std::string& children = "") {
  // A leaf gets no "children" key at all rather than an empty array.
  return R"({"name": ")" + name + R"(", "behaviours": [)" + behaviours + "]" +
         (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

// The words go into the JSON unescaped, so they must hold no double quote, backslash or line
// break; tags such as <color=#ffd200> need no escaping and pass through unchanged.
std::string TextOf(const char* words, int size, const char* alignment, int outline = 0) {
  return R"({"kind": "Text", "fields": {"Text": ")" + std::string(words) + R"(", "FontSize": )" +
         std::to_string(size) + R"(, "Alignment": ")" + alignment + R"(", "OutlineWidth": )" +
         std::to_string(outline) + "}}";
}

// Each image built here shares the border of 2 and has RaycastTarget off; one that needs other
// fields, like the dialog's Backdrop, writes its JSON by hand.
std::string ImageOf(const char* sprite, const char* type = "Simple") {
  return R"({"kind": "Image", "fields": {"Sprite": ")" + std::string(sprite) + R"(", "Type": ")" +
         type + R"(", "Border": [2, 2], "RaycastTarget": false}})";
}

// Builds the display's subtree as text: the weapon and relic lists first, then the fixed widgets
// around them. It comes to 28 objects: Hud itself, nine direct children, six weapons with a level
// label each, and six relics.
std::string Hud() {
  const char* icons[] = {"icon_sword", "icon_coin",  "icon_helix",
                         "icon_blaze", "icon_heart", "icon_magnet"};
  std::string row;
  for (int i = 0; i < 6; ++i) {
    // JSON allows no trailing comma, so the separator goes before each entry except the first.
    if (i) row += ",";
    // All six weapons carry the same position, leaving their spread to the HorizontalLayoutGroup
    // on WeaponContent. Six widths of 110 and five gaps of 10 come to 710 units before padding.
    row += Widget("Weapon" + std::to_string(i),
                  Rect("[0.5, 0.5]", "[0.5, 0.5]", "[0.5, 0.5]", "[0, 0]", "[110, 110]") + "," +
                      ImageOf(icons[i]),
                  Widget("Level" + std::to_string(i),
                         Rect("[1, 0]", "[1, 0]", "[1, 0]", "[0, 0]", "[60, 40]") + "," +
                             TextOf("3", 34, "LowerRight", 3)));
  }
  std::string relics;
  for (int i = 0; i < 6; ++i) {
    if (i) relics += ",";
    // Takes the icons in reverse, from icon_magnet back to icon_sword, so the relic row reuses the
    // weapon row's sprites in another order. These have no label child.
    relics += Widget("Relic" + std::to_string(i),
                     Rect("[0.5, 0.5]", "[0.5, 0.5]", "[0.5, 0.5]", "[0, 0]", "[80, 80]") + "," +
                         ImageOf(icons[5 - i]));
  }
  // BM_InterfaceFrame looks up ExpFill and Clock by name, so renaming either here means changing
  // it there too. ExpFill has the same Rect as ExpBack and so lies exactly over it; it is the one
  // image of type "Filled", the one whose fillAmount is driven. The commas between siblings are
  // written by hand, one between each pair.
  return Widget(
      "Hud", Rect("[0, 1]", "[1, 1]", "[0.5, 1]", "[0, -20]", "[-40, 460]"),
      Widget("Top", Rect("[0, 1]", "[1, 1]", "[0.5, 1]", "[0, 0]", "[0, 120]") + "," +
                        ImageOf("joystick_base", "Sliced")) +
          "," +
          Widget("ExpBack", Rect("[0, 1]", "[1, 1]", "[0.5, 1]", "[0, -130]", "[0, 40]") + "," +
                                ImageOf("joystick_base")) +
          "," +
          Widget("ExpFill", Rect("[0, 1]", "[1, 1]", "[0.5, 1]", "[0, -130]", "[0, 40]") + "," +
                                ImageOf("joystick_knob", "Filled")) +
          "," +
          Widget("Level", Rect("[0, 1]", "[0, 1]", "[0, 1]", "[20, -10]", "[300, 100]") + "," +
                              TextOf("Lv. 12", 64, "Left", 4)) +
          "," +
          Widget("Clock", Rect("[0.5, 1]", "[0.5, 1]", "[0.5, 1]", "[0, -10]", "[300, 100]") + "," +
                              TextOf("03:25", 64, "Center", 4)) +
          "," +
          Widget("KillIcon", Rect("[1, 1]", "[1, 1]", "[1, 1]", "[-220, -20]", "[80, 80]") + "," +
                                 ImageOf("icon_damage")) +
          "," +
          Widget("Kills", Rect("[1, 1]", "[1, 1]", "[1, 1]", "[-20, -10]", "[200, 100]") + "," +
                              TextOf("1234", 56, "Right", 3)) +
          "," +
          Widget(
              "WeaponContent",
              Rect("[0, 1]", "[1, 1]", "[0.5, 1]", "[0, -190]", "[0, 120]") +
                  R"(, {"kind": "HorizontalLayoutGroup", "fields": {"Spacing": 10, "Padding": [10, 5]}})",
              row) +
          "," +
          Widget("RelicContent",
                 Rect("[0, 1]", "[1, 1]", "[0.5, 1]", "[0, -320]", "[0, 90]") +
                     R"(, {"kind": "HorizontalLayoutGroup", "fields": {"Spacing": 8}})",
                 relics));
}

// Builds the choice dialog's subtree as text, 28 objects: seven for each of the three rows, plus
// Dialog, Backdrop, Panel, Title, Rows, Reroll and RerollText.
std::string Dialog() {
  std::string rows;
  const char* names[] = {"냥칼 <color=#ffd200>Lv. 4</color>", "코인 <color=#ffd200>NEW</color>",
                         "튼튼한 심장 <color=#ffd200>Lv. 2</color>"};
  const char* infos[] = {"주변에 칼을 휘두른다, 세 자루가 한꺼번에",
                         "사방으로 빠르게 동전을 튕긴다", "+10% 최대 체력"};
  const char* icons[] = {"icon_sword", "icon_coin", "icon_heart"};
  // The index picks from names, infos and icons together, so those arrays must stay the same
  // length as the loop. It also ends each widget's name, which keeps names distinct across rows.
  for (int i = 0; i < 3; ++i) {
    if (i) rows += ",";
    const std::string n = std::to_string(i);
    rows += Widget(
        "Row" + n,
        Rect("[0.5, 0.5]", "[0.5, 0.5]", "[0.5, 0.5]", "[0, 0]", "[820, 300]") + "," +
            ImageOf("joystick_base", "Sliced") + R"(, {"kind": "Button"})",
        Widget("Frame" + n,
               Rect("[0, 0.5]", "[0, 0.5]", "[0, 0.5]", "[30, 0]", "[220, 220]") + "," +
                   ImageOf("joystick_base", "Sliced"),
               Widget("Icon" + n, Rect("[0, 0]", "[1, 1]", "[0.5, 0.5]", "[0, 0]", "[-30, -30]") +
                                      "," + ImageOf(icons[i]))) +
            "," +
            Widget("Name" + n, Rect("[0, 1]", "[1, 1]", "[0, 1]", "[280, -30]", "[-310, 80]") +
                                   "," + TextOf(names[i], 56, "UpperLeft")) +
            "," +
            Widget("Info" + n, Rect("[0, 0]", "[1, 0]", "[0, 0]", "[280, 30]", "[-310, 150]") +
                                   "," + TextOf(infos[i], 42, "UpperLeft")) +
            "," +
            Widget("Badge" + n,
                   Rect("[1, 1]", "[1, 1]", "[1, 1]", "[-10, -10]", "[120, 60]") + "," +
                       ImageOf("joystick_knob"),
                   Widget("BadgeText" + n, TextOf("+1", 36, "Center", 2))));
  }
  // Three rows of 300 with two gaps of 30 need 960 units of height, which leaves room for the
  // title and the reroll button in the 1400 of Panel.
  return Widget(
      "Dialog", Rect("[0, 0]", "[1, 1]", "[0.5, 0.5]", "[0, 0]", "[0, 0]"),
      Widget("Backdrop", R"({"kind": "Image", "fields": {"Color": [0, 0, 0, 0.6]}})") + "," +
          Widget(
              "Panel",
              Rect("[0.5, 0.5]", "[0.5, 0.5]", "[0.5, 0.5]", "[0, 0]", "[940, 1400]") + "," +
                  ImageOf("joystick_base", "Sliced"),
              Widget("Title", Rect("[0, 1]", "[1, 1]", "[0.5, 1]", "[0, -20]", "[0, 140]") + "," +
                                  TextOf("레벨 업!", 90, "Center", 5)) +
                  "," +
                  Widget("Rows",
                         Rect("[0, 0]", "[1, 1]", "[0.5, 0.5]", "[0, -60]", "[-60, -300]") +
                             R"(, {"kind": "VerticalLayoutGroup", "fields": {"Spacing": 30}})",
                         rows) +
                  "," +
                  Widget("Reroll",
                         Rect("[0.5, 0]", "[0.5, 0]", "[0.5, 0]", "[0, 40]", "[400, 120]") + "," +
                             ImageOf("joystick_base", "Sliced") + R"(, {"kind": "Button"})",
                         Widget("RerollText", TextOf("다시 뽑기", 56, "Center", 3)))));
}

// Argument 1: drawn at 54 x 96 by the software renderer; 0: no renderer, so the figure is the
// layout and the overlay's quads alone.
void BM_InterfaceFrame(benchmark::State& state) {
  const bool drawn = state.range(0) != 0;
  // The scene text refers to behaviours by kind name, so the kinds are registered before it is
  // loaded.
  engine::RegisterRenderKinds();
  engine::RegisterUiKinds();
  bench::TinyBenchEngine tiny(drawn);
  engine::Engine& engine = tiny.engine;
  engine::RenderSystem& render = tiny.render;
  // Canvas and Joystick join the 28 objects of each subtree, 58 in the text altogether.
  const std::string scene =
      R"({"name": "Interface", "objects": [)" +
      Widget("Canvas", R"({"kind": "Canvas"})",
             Widget("Joystick", R"({"kind": "Joystick"})") + "," + Hud() + "," + Dialog()) +
      "]}";
  std::string error;
  if (!engine.LoadSceneFromText("Interface", scene, error)) {
    // SkipWithError only marks the run as failed; the return is what keeps the lookups below from
    // running on a scene that did not load.
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Scene& s = engine.ActiveScene();
  // Looked up once, ahead of the timed loop, so searching by name is no part of the figure. The
  // pointers hold because no other scene is loaded during the run.
  engine::Image* bar = s.Find("ExpFill")->GetBehaviour<engine::Image>();
  engine::Text* clock = s.Find("Clock")->GetBehaviour<engine::Text>();
  const engine::Canvas* canvas = s.Find("Canvas")->GetBehaviour<engine::Canvas>();
  std::vector<std::string> times;
  // Runs from 03:10 to 03:59 and then 03:10 to 03:19 again, so the seconds keep two digits and
  // consecutive entries differ, even where the list wraps. Building the strings here keeps their
  // formatting out of the timed frames.
  for (int i = 0; i < 60; ++i) times.push_back("03:" + std::to_string(10 + i % 50));
  for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60);  // glyphs rasterised, buffers grown

  int frame = 0;
  // Read after the warm-up frames, so what they allocate is not counted.
  const uint64_t allocations = bench::Allocations();
  for (auto _ : state) {
    ++frame;
    // The fill runs from 0 to 0.99 and starts over every 100 frames, while the clock repeats every
    // 60: frame 130 shows a fill of 0.3 and times[10], "03:20".
    bar->fillAmount = static_cast<float>(frame % 100) / 100;
    clock->text = times[static_cast<size_t>(frame) % times.size()];
    engine.RunFrame(1.0f / 60);
  }
  // kAvgIterations divides the loop's total by its iterations, giving a figure per frame; the two
  // counters below are plain values read once after the loop.
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::Allocations() - allocations), benchmark::Counter::kAvgIterations);
  state.counters["widgets"] = static_cast<double>(canvas->Widgets().Entries().size());
  state.counters["draw_calls"] = render.DrawCalls();
}
// Runs the drawn case first, then the one without a renderer; the gap between their times is what
// drawing adds.
BENCHMARK(BM_InterfaceFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
