#pragma once
// Dialog_Shop: the cat shop, opened from the waiting screen.
//
// Popup puts the carousel (DragSnapper) on the chosen cat, with its dot enlarged and brown,
// shows the dialog with the controls for that cat (choose when owned, buy when not), swaps the
// waiting screen out (DialogManager::SetUI) and logs the chosen cat and the carousel's pointed
// cat, one number a line. The first showing in a scene loads the owned cats again, takes the
// scene's carousel and gives the eight "CatImage <N>" widgets their pictures.
//
// Close chooses the pointed cat: the hero shows it, it becomes the shop's cat and the stored
// "CatIndex"; its ability comes with the run's start, which applies the stored cat (so closing
// never adds an ability on top of the one the run will get). ShopCancel stores nothing and puts
// the shop and the hero back on the stored cat, which is the one the run will play.
//
// While shown, `txtPoints` follows the stored balance ("포인트 : <balance>"), so a purchase shows
// at once what is left.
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
