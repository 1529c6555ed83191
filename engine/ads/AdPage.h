#pragma once
// AdPage: the local provider's full-screen advertisement page, built from engine widgets as a
// root object "AdPage" of the active scene with its own Canvas.
//
// Its canvas starts running after the scene's own, so it is drawn over everything and takes
// every press first: an opaque backdrop covers the whole screen (safe area included) and takes
// presses, so nothing of the game under it can be pressed, dragged or steered by the joystick.
// On it: a badge, the house ad (picture, headline, body), a countdown of the seconds left
// ("Reward in {} s" in the HouseAd's words) over a progress bar, and the close control, the
// button "AdCloseButton" (top right), which reads `skip` until the page has been shown for
// its watch time (unscaled seconds) and `close` after. The countdown runs on unscaled time.
//
// Pressing the close control hides the page at once and asks for it to close; the provider
// then removes it (LocalAdClient.cpp) at the start of the next frame. Watched() says whether it
// stayed up to the end.
#include <string>

#include "engine/ads/HouseAd.h"
#include "engine/scene/Registry.h"

namespace engine {
class Button;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace engine::ads {

class AdPage : public Behaviour {
 public:
  static constexpr const char* kObjectName = "AdPage";
  static constexpr const char* kCloseButtonName = "AdCloseButton";

  // Builds the page as a new root object of `scene`; it is drawn from the next frame on.
  static AdPage& Open(Scene& scene, const HouseAd& ad, float watchSeconds);

  void OnFrame() override;

  bool Watched() const { return watched_; }
  bool CloseRequested() const { return closeRequested_; }
  Button* CloseButton() const;
  // The close control's press.
  void Close();

 private:
  void Refresh();

  HouseAd texts_;
  float watchSeconds_ = 5;
  float elapsed_ = 0;
  int shownSeconds_ = -1;  // the countdown's number on screen; -1: not written yet
  bool watched_ = false;
  bool closeRequested_ = false;
  Ref<Text> countdown_;
  Ref<Text> closeLabel_;
  Ref<Image> progress_;
  Ref<Button> closeButton_;
};

// Registers "AdPage" with the kind registry. Safe to call more than once.
void RegisterAdsKinds();

}  // namespace engine::ads
