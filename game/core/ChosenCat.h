#pragma once
// ChosenCat: the chosen cat as what wears it sees it (the weapon whose projectiles and card show
// the chosen cat), without knowing the shop that keeps the cats and the choice: the shop answers
// both questions (ShopManager.cpp). Until it does there is no cat: index 0, no picture.
namespace engine {
class Sprite;
}

namespace game {

struct ChosenCat {
  // The chosen cat's index.
  static inline int (*index)() = nullptr;
  // The slot of cat `index`'s picture, nullptr when the index is outside the list (the slot may
  // hold no picture).
  static inline const engine::Sprite* const* (*pictureAt)(int index) = nullptr;

  static int Index() { return index ? index() : 0; }
  static const engine::Sprite* const* PictureAt(int i) {
    return pictureAt ? pictureAt(i) : nullptr;
  }
  static const engine::Sprite* Picture() {
    const engine::Sprite* const* slot = PictureAt(Index());
    return slot ? *slot : nullptr;
  }
};

}  // namespace game
