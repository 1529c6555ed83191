/*
 * Moves a scroll view to rest on one of a fixed number of evenly spaced items and keeps the shop
 * in step. Drags and the step buttons all end in Glide, which settles the target, tells
 * ShopManager, redraws the dots and then eases the view there frame by frame. Starting a glide
 * first stops the running one, so two routines never move the view together. The item count is
 * zero until UpdateCircleContent has run, and Glide refuses to work before that.
 */
#include "game/meta/DragSnapper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/meta/Dialog_Shop.h"
#include "game/meta/ShopManager.h"

namespace game {

void DragSnapper::Describe(engine::KindBuilder<DragSnapper>& kind) {
  kind.Field("circleContents", &DragSnapper::circleContents)
      .Field("scrollRect", &DragSnapper::scrollRect)
      .Field("direction", &DragSnapper::direction)
      .Field("circleContentScale", &DragSnapper::circleContentScale)
      .Range(0.1, 10)
      .Field("curve", &DragSnapper::curve)
      .Field("speed", &DragSnapper::speed)
      .Range(0.01, 1000)  // at 0 a glide would never end
      .Method("NextSnap", &DragSnapper::NextSnap)
      .Method("PreviousSnap", &DragSnapper::PreviousSnap);
}

int DragSnapper::NearestItem(float normalized, int itemCount) {
  if (itemCount < 2) return 0;
  const float step = 1.0f / static_cast<float>(itemCount - 1);
  // nearbyint rounds halves to the even neighbour (the default rounding mode).
  const float nearest = std::nearbyint(normalized / step);
  if (!(nearest > 0)) return 0;  // NaN too
  // Compared as a float before the cast, because an infinite or huge value does not fit an int.
  return nearest >= static_cast<float>(itemCount - 1) ? itemCount - 1 : static_cast<int>(nearest);
}

float DragSnapper::Position() const {
  const engine::ScrollView* view = scrollRect.Get();
  if (!view) return 0;
  return direction == SnapDirection::Vertical ? view->VerticalNormalizedPosition()
                                              : view->HorizontalNormalizedPosition();
}

void DragSnapper::SetPosition(float position) {
  engine::ScrollView* view = scrollRect.Get();
  if (!view) return;
  if (direction == SnapDirection::Vertical)
    view->SetVerticalNormalizedPosition(position);
  else
    view->SetHorizontalNormalizedPosition(position);
}

int DragSnapper::GetCurrentitemCount() const {
  const engine::ScrollView* view = scrollRect.Get();
  return NearestItem(view ? view->HorizontalNormalizedPosition() : 0, itemCount);
}

void DragSnapper::OnBeginDrag() { StopAllRoutines(); }

void DragSnapper::OnEndDrag() {
  // Ends any glide started during the drag, such as by a step button, before the new one begins.
  StopAllRoutines();
  StartRoutine(SnapRect(Position()));
}

void DragSnapper::NextSnap() { StartGlide(target + 1); }
void DragSnapper::PreviousSnap() { StartGlide(target - 1); }

void DragSnapper::StartGlide(int item) {
  StopAllRoutines();
  // A step back from item 0 asks for -1, which is also kNearest; raising it to 0 keeps it a
  // request for the first item.
  StartRoutine(Glide(Position(), std::max(item, 0)));
}

engine::Routine DragSnapper::SnapRect(float startNormal) { return Glide(startNormal, kNearest); }

void DragSnapper::UpdateCircleContent() {
  itemCount = kItemCount;
  // The dots' pictures are the shop dialog's; it takes the service as it opens.
  const Dialog_Shop* shop = Dialog_Shop::HasInstance() ? &Dialog_Shop::Instance() : nullptr;
  // Bounded by both counts, so a scene with fewer dots than items is accepted.
  for (int k = 0; k < kItemCount && k < static_cast<int>(circleContents.size()); ++k) {
    engine::SceneObject* dot = circleContents[static_cast<size_t>(k)].Get();
    if (!dot) continue;
    const bool pointed = k == target;
    // With the default factor the pointed dot is 0.6 * 1.6 = 0.96 and the others 0.6.
    const float scale = pointed ? kDotScale * circleContentScale : kDotScale;
    dot->SetLocalScale({scale, scale, 1});
    if (engine::Image* image = dot->GetBehaviour<engine::Image>(); image && shop)
      image->sprite = pointed ? shop->BrownNote : shop->WhiteNote;
  }
}

engine::Routine DragSnapper::Glide(float from, int item) {
  if (!scrollRect) {
    engine::log::Error("Scroll Rect can not be null");
    co_return;
  }
  if (itemCount <= 0) {
    engine::log::Error("Item count can not be zero");
    co_return;
  }
  const float p = from;
  const float step = itemCount > 1 ? 1.0f / static_cast<float>(itemCount - 1) : 0;
  // The clamp stops a step past the end: item 8 of 8 becomes 7. The target is set before the view
  // moves, so a press during the glide counts from the new item.
  target = item == kNearest ? NearestItem(p, itemCount) : std::clamp(item, 0, itemCount - 1);

  ShopManager& shop = ShopManager::Instance();
  shop.btnNumber = target;
  engine::log::Info("BtnNubmer : {}", shop.btnNumber);
  shop.ShopToggle(shop.btnNumber);
  // An unowned cat can be pointed at, but the shop's cat then stays the last owned one.
  if (shop.IsOwned(shop.btnNumber)) shop.catIndex = shop.btnNumber;
  UpdateCircleContent();

  const float end = step * static_cast<float>(target);
  // Speed is in normalized view widths per second, so one step of 1/7 at speed 1 takes about 0.14
  // s.
  const float duration = std::fabs((end - p) / speed);
  float timer = 0;
  // The body runs at least once, so a view already in place is still set exactly. The timer is
  // capped at 1, which makes the last pass evaluate the curve at its end.
  do {
    // A glide of no length (or a speed that would never get there) lands at once.
    timer = duration > 0 && std::isfinite(duration)
                ? std::min(timer + engine::Time::UnscaledDeltaTime() / duration, 1.0f)
                : 1.0f;
    // Keeps a curve that overshoots from carrying the view beyond the target.
    const float eased = std::clamp(curve.Evaluate(timer), 0.0f, 1.0f);
    SetPosition(p + (end - p) * eased);
    co_await engine::WaitEndOfFrame{};
  } while (timer < 1);
}

}  // namespace game

namespace engine {

// On any other value `out` is left as it was and `error` says what was expected.
bool FieldCodec<game::SnapDirection>::Load(game::SnapDirection& out, const nlohmann::json& j,
                                           FieldContext&, std::string& error) {
  if (j == "Horizontal") {
    out = game::SnapDirection::Horizontal;
    return true;
  }
  if (j == "Vertical") {
    out = game::SnapDirection::Vertical;
    return true;
  }
  error = "expected Horizontal or Vertical";
  return false;
}

}  // namespace engine
