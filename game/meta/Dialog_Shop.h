#pragma once
// Dialog_Shop: the cat shop, opened from the waiting screen.
//
// Contract: Popup puts the carousel (DragSnapper) on the chosen cat, shows the controls for it
// (choose when owned, buy when not) and swaps the waiting screen out (DialogManager::SetUI); the
// first showing in a scene also reloads the owned cats and gives the cats' widgets their
// pictures. Close chooses the pointed cat: the hero shows it, and it becomes the shop's cat and
// the stored "CatIndex". ShopCancel stores nothing and puts shop and hero back on the stored cat.
// While shown, `txtPoints` follows the stored balance, so a purchase shows at once what is left.
//
// Why Close applies no ability: the run's start applies the stored cat's, so closing never adds
// an ability on top of the one the run will get.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/Singleton.h"

namespace engine {
struct Sprite;
class Text;
}  // namespace engine

namespace game {

class DragSnapper;

class Dialog_Shop : public Singleton<Dialog_Shop> {
 public:
  static void Describe(engine::KindBuilder<Dialog_Shop>& kind);

  static std::string PointsLine(int balance);

  std::vector<engine::Ref<engine::SceneObject>> Pages;
  engine::Ref<DragSnapper> dragSnapper;
  engine::Ref<engine::SceneObject> shopOKUI;            // shown while the pointed cat is owned
  engine::Ref<engine::SceneObject> shopCancelUI;        // shown while it is not
  const engine::Sprite* BrownNote = nullptr;            // the pointed cat's dot
  const engine::Sprite* WhiteNote = nullptr;            // the other dots
  engine::Ref<engine::Text> txtPoints;                  // the balance
  std::vector<engine::Ref<engine::Image>> CatPictures;  // the cats' cards, in cat order

  void Popup();
  void SetupUI();
  void Close();
  void ShopCancel();
  void GoToPage(int pageIndex);

  int ActivePage() const { return activePage_; }
  bool IsShown() const { return Object().ActiveSelf(); }

  void OnStart() override;
  void OnFrame() override;

 private:
  void Hide();
  void ShowBalance();

  int activePage_ = 0;
  std::optional<int> shownBalance_;
};

}  // namespace game
