#pragma once
// ShopManager: the eight cats, which of them are owned, the chosen one and its ability.
//
// Contract: cat 0 is owned from the start; each other cat is bought once for kCatPrice "Legacy
// Points" and stays owned (DatabaseManager stores "DicNumber<N>"). The chosen cat, `catIndex`,
// gives the hero its picture and one ability for the run, applied by CharacterAbility as the run
// starts; the stored "CatIndex" changes only when the shop closes with a choice. The carousel
// (DragSnapper) sets `btnNumber`, and `catIndex` with it when that cat is owned; ShopPurchase
// buys `btnNumber`.
//
// Why: a purchase stores the new balance together with the cat's ownership in one change, so a
// kill in between cannot take the points and give nothing; its log line says whether the change
// reached the disk (StoredChange.h). Log lines: docs/log.md.
#include <map>
#include <string>
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Singleton.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

inline constexpr const char* kCatIndexKey = "CatIndex";

class ShopManager : public Singleton<ShopManager> {
 public:
  static void Describe(engine::KindBuilder<ShopManager>& kind);

  static constexpr int kCatCount = 8;
  static constexpr int kCatPrice = 3000;

  // The shop's line for cat `catIndex` (0..7): what its ability gives; empty for another index.
  static std::string CatInfo(int catIndex);
  // The stored "CatIndex": the cat chosen, 0 when none is stored, and 0 for a hand-edited index
  // outside the eight cats (the shop's carousel and the abilities know only those).
  static int StoredCatIndex();

  std::vector<const engine::Sprite*> catImage;         // one picture per cat, in cat order
  std::vector<engine::Ref<engine::Image>> levelImage;  // widgets that show the chosen cat
  std::vector<engine::Ref<engine::Text>> catInfoText;  // each cat's info line in the shop
  int catIndex = 0;                                    // the chosen cat
  std::map<int, bool> OwnedDictionary;                 // cat index -> owned
  bool isOwned = false;  // the value every cat starts with when the map is filled
  int btnNumber = 0;     // the cat under the carousel's pointer

  void OnStart() override;

  void SetCatInfo();
  void ShopPurchase();
  // Only for an owned cat: the first sprite renderer of playerGO (or below it) and every image
  // of levelImage show cat `catIndex`.
  void ChangeImage(int catIndex, engine::SceneObject* playerGO);
  // The shop dialog's controls for cat `catIndex`: choose when owned, buy when not.
  void ShopToggle(int catIndex);
  // Logs "ability catIndex : <catIndex>" and applies that cat's ability once; another index
  // changes nothing. Each call applies it again: the run's start is its one caller.
  void CharacterAbility(int catIndex);
  bool IsOwned(int catIndex) const;
  // The hero's object (the EnemyTarget service's).
  static engine::SceneObject* GetPlayerGO();

  // The chosen cat's picture; none when the index is outside the list.
  const engine::Sprite* ChosenCatImage() const { return CatImage(catIndex); }

 private:
  const engine::Sprite* CatImage(int index) const {
    if (index < 0 || index >= static_cast<int>(catImage.size())) return nullptr;
    return catImage[static_cast<size_t>(index)];
  }
  int catPrice_ = kCatPrice;
};

}  // namespace game
