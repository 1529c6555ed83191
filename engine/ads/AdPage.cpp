/*
 * Builds an advertisement page from interface widgets and runs its countdown. Open assembles the
 * tree under an inactive root, keeps handles to the widgets that change later, fills them through
 * Refresh and then activates the root. From then on OnFrame accumulates time and Refresh turns it
 * into bar length and wording, until Close hides the page and sets the flag that stops further
 * counting.
 */
#include "engine/ads/AdPage.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Time.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ads {
namespace {

constexpr Color kBackdrop{0.06f, 0.05f, 0.1f, 1};
constexpr Color kAccent{1, 0.79f, 0.24f, 1};
constexpr Color kInk{0.12f, 0.1f, 0.15f, 1};
constexpr Color kPale{1, 0.98f, 0.91f, 1};
constexpr Color kControl{0.3f, 0.27f, 0.36f, 1};
constexpr Color kTrough{0.2f, 0.18f, 0.25f, 1};
// Beyond the safe area on every side: the backdrop hides the notch strips too.
constexpr float kBleed = 400;

// The defaults centre a widget on its parent, so the picture, headline and body below name only a
// position and size.
struct Place {
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, position{}, size{};
};

SceneObject& Widget(Scene& scene, const char* name, SceneObject& parent, const Place& at) {
  SceneObject& object = scene.CreateObject(name, &parent);
  auto& rect = object.AddBehaviour<RectTransform>();
  rect.anchorMin = at.anchorMin;
  rect.anchorMax = at.anchorMax;
  rect.pivot = at.pivot;
  rect.anchoredPosition = at.position;
  rect.sizeDelta = at.size;
  return object;
}

// takesPresses sets raycastTarget; only the backdrop and the close button ask for it, while the
// purely decorative images do not.
Image& Fill(SceneObject& object, Color color, bool takesPresses) {
  auto& image = object.AddBehaviour<Image>();
  image.color = color;
  image.raycastTarget = takesPresses;
  return image;
}

Text& Words(SceneObject& object, const std::string& words, float size, Color color,
            const char* alignment = "Center") {
  auto& text = object.AddBehaviour<Text>();
  text.text = words;
  text.FontSize = size;
  text.color = color;
  text.alignment = alignment;
  return text;
}

Text& Outlined(Text& text, float width) {
  text.outlineWidth = width;
  text.outlineColor = kInk;
  return text;
}

// `pattern` with its first "{}" replaced by `seconds`.
std::string WithSeconds(const std::string& pattern, int seconds) {
  std::string out = pattern;
  // A pattern without the marker comes back unchanged.
  if (const size_t at = out.find("{}"); at != std::string::npos)
    out.replace(at, 2, std::to_string(seconds));
  return out;
}

// Anchors at the parent's opposite corners with no extra size make the widget cover its parent
// exactly.
const Place kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}};

}  // namespace

AdPage& AdPage::Open(Scene& scene, const HouseAd& ad, float watchSeconds) {
  SceneObject& root = scene.CreateObject(kObjectName);
  root.SetActive(false);  // built whole, then shown
  root.AddBehaviour<Canvas>();
  AdPage& page = root.AddBehaviour<AdPage>();
  page.texts_ = ad;
  // A negative duration becomes zero, which OnFrame treats as watched on its first call.
  page.watchSeconds_ = std::max(0.0f, watchSeconds);

  Fill(Widget(scene, "AdBackdrop", root, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {kBleed, kBleed}}),
       kBackdrop, true);

  SceneObject& badge =
      Widget(scene, "AdBadge", root, {{0, 1}, {0, 1}, {0, 1}, {40, -110}, {200, 96}});
  Fill(badge, kAccent, false);
  Words(Widget(scene, "Label", badge, kFull), ad.badge, 56, kInk);

  page.countdown_ =
      &Outlined(Words(Widget(scene, "AdCountdown", root,
                             {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {-40, -118}, {440, 96}}),
                      "", 52, kPale),
                4);

  SceneObject& close =
      Widget(scene, kCloseButtonName, root, {{1, 1}, {1, 1}, {1, 1}, {-40, -100}, {300, 160}});
  Fill(close, kControl, true);
  auto& button = close.AddBehaviour<Button>();
  // The listener holds a Ref and checks it on each press, so it does nothing once the page is
  // gone.
  button.AddListener([self = Ref<AdPage>(&page)] {
    if (AdPage* p = self.Get()) p->Close();
  });
  page.closeButton_ = &button;
  page.closeLabel_ = &Outlined(Words(Widget(scene, "Label", close, kFull), "", 56, kPale), 4);

  // Without a matching sprite the page simply has no picture; the other widgets have fixed places
  // and do not shift.
  if (const Sprite* picture = SpriteLibrary::Global().Find(ad.picture)) {
    Image& image =
        Fill(Widget(scene, "AdPicture", root, {.position = {0, 300}, .size = {560, 560}}),
             {1, 1, 1, 1}, false);
    image.sprite = picture;
  }
  Outlined(Words(Widget(scene, "AdHeadline", root, {.position = {0, -110}, .size = {1000, 200}}),
                 ad.headline, 140, kAccent),
           8);
  Words(Widget(scene, "AdBody", root, {.position = {0, -360}, .size = {940, 260}}), ad.body, 56,
        kPale);

  SceneObject& bar =
      Widget(scene, "AdProgress", root, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 96}, {-120, 28}});
  Fill(bar, kTrough, false);
  Image& fill = Fill(Widget(scene, "Fill", bar, kFull), kAccent, false);
  fill.type = "Filled";
  fill.fillAmount = 0;
  page.progress_ = &fill;

  // The countdown and close label were created with empty text, so they need their words before
  // the page appears.
  page.Refresh();
  root.SetActive(true);
  return page;
}

Button* AdPage::CloseButton() const { return closeButton_.Get(); }

void AdPage::OnFrame() {
  if (closeRequested_) return;
  // Unscaled time keeps the countdown running while the game's time scale is zero.
  elapsed_ += Time::UnscaledDeltaTime();
  // A hair of tolerance: sixty frames of 1/60 s add up to a shade under one second.
  if (!watched_ && elapsed_ + 1e-4f >= watchSeconds_) watched_ = true;
  Refresh();
}

void AdPage::Refresh() {
  // A zero duration shows a full bar and avoids dividing by zero.
  if (Image* bar = progress_.Get())
    bar->fillAmount = watchSeconds_ > 0 ? std::min(1.0f, elapsed_ / watchSeconds_) : 1.0f;
  // Rounds up, so with 5 seconds to watch and 3.2 elapsed it shows 2. The tolerance matches
  // OnFrame's: at 3.99999 elapsed it already shows 1, not 2. The lower bound of 1 reserves 0 for
  // the watched state, so reaching it always changes the number and swaps both texts.
  const int left =
      watched_ ? 0 : std::max(1, static_cast<int>(std::ceil(watchSeconds_ - elapsed_ - 1e-4f)));
  if (left == shownSeconds_) return;  // the words change once a second, not every frame
  shownSeconds_ = left;
  if (Text* countdown = countdown_.Get())
    countdown->text = watched_ ? texts_.earned : WithSeconds(texts_.countdown, left);
  if (Text* label = closeLabel_.Get()) label->text = watched_ ? texts_.close : texts_.skip;
}

void AdPage::Close() {
  // Later calls have no effect, so a repeated press is harmless.
  if (closeRequested_) return;
  closeRequested_ = true;
  Object().SetActive(false);  // gone from the screen at once
}

void RegisterAdsKinds() { KindRegistry::Global().Register<AdPage>("AdPage"); }

}  // namespace engine::ads
