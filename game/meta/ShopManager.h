#pragma once
// ShopManager: the chosen cat. `catIndex` (0..7) picks one of the eight `catImage` pictures;
// the service lives with the main scene, so the choice is read again from the store at each
// load (the shop's own duties come with the shop).
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

class ShopManager : public Singleton<ShopManager> {
 public:
  static void Describe(engine::KindBuilder<ShopManager>& kind) {
    kind.Field("catImage", &ShopManager::catImage);
  }

  int catIndex = 0;
  std::vector<const engine::Sprite*> catImage;

  // Applies the chosen cat's ability to the run. The cats' abilities come with the shop; until
  // then every cat plays alike.
  void CharacterAbility(int /*catIndex*/) {}

  // The chosen cat's picture; none when the index is outside the list.
  const engine::Sprite* ChosenCatImage() const {
    if (catIndex < 0 || catIndex >= static_cast<int>(catImage.size())) return nullptr;
    return catImage[static_cast<size_t>(catIndex)];
  }
};

}  // namespace game
