#pragma once
// DragSnapper: turns the shop's scroll view into a carousel that comes to rest on one cat.
//
// Contract: it sits on the scroll view's object and hears its drags: a drag begin stops any
// glide, a drag end glides to the nearest item (halves to the even one; an elastic overscroll
// snaps to the end item). Each glide first tells ShopManager the pointed cat (btnNumber, and
// catIndex when that cat is owned) and marks the dots. NextSnap and PreviousSnap step exactly one
// cat from the pointed one, never past an end, gliding from wherever the view is, so two quick
// presses go two cats. UpdateCircleContent must set the item count first: a glide with no scroll
// view or no items logs an error and moves nothing.
//
// Why unscaled time: the shop is open while the game is held, and the glide must still run.
// Scene data fields and log lines: docs/scene-data.md, docs/log.md.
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
