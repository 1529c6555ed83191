#pragma once
// HouseAd: what the local provider's advertisement page shows, given by the application (the
// engine knows no game). Every text may be empty.
#include <string>

namespace engine::ads {

struct HouseAd {
  std::string badge = "AD";  // the corner mark that says it is an advertisement
  std::string headline = "Your game here";
  std::string body;
  std::string picture;                       // a sprite's name (SpriteLibrary); empty: none
  std::string countdown = "Reward in {} s";  // "{}" becomes the whole seconds left
  std::string earned = "Reward earned";      // once it was watched to the end
  std::string skip = "Skip";                 // the close control before the end: no reward
  std::string close = "Close";               // the close control after the end
};

}  // namespace engine::ads
