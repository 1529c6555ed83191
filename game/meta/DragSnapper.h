#pragma once
// DragSnapper: turns the shop's scroll view into a carousel of cats that snaps to one cat.
//
// On the scroll view's object it hears the drags: a drag begin stops any glide, a drag end
// glides the view to the nearest item. Item k sits at normalized position k x step, step being
// 1 / (itemCount - 1); the nearest item to a position p is p / step rounded to the nearest whole
// number, halves to the even one, limited to 0..itemCount-1 (so an elastic overscroll snaps to
// the end item). The glide (SnapRect) first tells the shop the pointed cat (ShopManager's
// btnNumber, logged as "BtnNubmer : <N>", and catIndex when that cat is owned) and marks the
// dots, then moves the view from where it is to the item in unscaled time, so it runs while the
// game is paused: each frame the timer gains the frame's unscaled time / duration (duration =
// distance / speed), and the view stands at start + (end - start) x curve(timer), until the
// timer reaches 1. The curve is a straight line unless the scene data gives another.
//
// The dots (circleContents, one per item): each 0.6 in size with the shop's WhiteNote, the
// pointed one circleContentScale times larger (0.96 with the default 1.6) with its BrownNote.
//
// NextSnap and PreviousSnap are the arrows beside the carousel: each steps exactly one cat from
// the pointed one (never past either end), gliding from wherever the view is, so two quick
// presses go two cats.
//
// Faults, as errors, ending a glide before it moves anything: "Scroll Rect can not be null"
// (no scroll view), "Item count can not be zero" (before UpdateCircleContent set the count).
//
// Scene data fields: "circleContents" (the dots' objects), "scrollRect" (the ScrollView),
// "direction" ("Horizontal" or "Vertical": which normalized position moves), "circleContentScale",
// "curve" ([[time, value], ...]), "speed" (normalized position a second, above 0).
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Routine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class ScrollView;
}

namespace game {

enum class SnapDirection : int32_t { Horizontal = 0, Vertical = 1 };

class DragSnapper : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<DragSnapper>& kind);

  static constexpr int kItemCount = 8;  // the shop's eight cats
  static constexpr float kDotScale = 0.6f;

  // The item nearest normalized position `normalized` among `itemCount` (halves to the even
  // one), limited to 0..itemCount-1.
  static int NearestItem(float normalized, int itemCount);

  std::vector<engine::Ref<engine::SceneObject>> circleContents;
  engine::Ref<engine::ScrollView> scrollRect;
  SnapDirection direction = SnapDirection::Horizontal;
  int itemCount = 0;
  float circleContentScale = 1.6f;
  engine::AnimationCurve curve;
  float speed = 1;
  int target = 0;

  void OnBeginDrag() override;
  void OnEndDrag() override;

  void NextSnap();
  void PreviousSnap();
  // The item nearest the view's horizontal position.
  int GetCurrentitemCount() const;
  void UpdateCircleContent();
  // The glide to the item nearest `startNormal` (the view's position where the drag let go).
  engine::Routine SnapRect(float startNormal);

 private:
  static constexpr int kNearest = -1;
  // The glide from the view's position to `item` (kNearest: the item nearest `from`), which is
  // also where the view stands now.
  engine::Routine Glide(float from, int item);
  void StartGlide(int item);
  float Position() const;
  void SetPosition(float position);
};

}  // namespace game

namespace engine {
template <>
struct FieldCodec<game::SnapDirection> {
  static bool Load(game::SnapDirection& out, const nlohmann::json& j, FieldContext&,
                   std::string& error);
};
}  // namespace engine
