#include "game/meta/Dialog_Shop.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/store/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/core/DialogManager.h"
#include "game/core/GameHolds.h"
#include "game/core/SceneRefs.h"
#include "game/meta/DatabaseManager.h"
#include "game/meta/DragSnapper.h"
#include "game/meta/PlayerMetaData.h"
#include "game/meta/ShopManager.h"

namespace game {
namespace {

// Canvas units between two cats of the carousel's content.
constexpr float kItemWidth = 1000;

}  // namespace

void Dialog_Shop::Describe(engine::KindBuilder<Dialog_Shop>& kind) {
  kind.Field("Pages", &Dialog_Shop::Pages)
      .Field("dragSnapper", &Dialog_Shop::dragSnapper)
      .Field("shopOKUI", &Dialog_Shop::shopOKUI)
      .Field("shopCancelUI", &Dialog_Shop::shopCancelUI)
      .Field("BrownNote", &Dialog_Shop::BrownNote)
      .Field("WhiteNote", &Dialog_Shop::WhiteNote)
      .Field("txtPoints", &Dialog_Shop::txtPoints)
      .Field("CatPictures", &Dialog_Shop::CatPictures)
      .Required()
      .Method("Popup", &Dialog_Shop::Popup)
      .Method("Close", &Dialog_Shop::Close)
      .Method("ShopCancel", &Dialog_Shop::ShopCancel)
      .Method("GoToPage", &Dialog_Shop::GoToPage);
  DialogManager::DescribeDialog("Dialog_Shop", &DialogManager::Dialog_Shop)
      .Method("DoDialog_Shop", &DialogManager::DoDialog_Shop);
}

std::string Dialog_Shop::PointsLine(int balance) { return fmt::format("포인트 : {}", balance); }

void Dialog_Shop::Popup() {
  if (IsShown()) return;  // open already: the waiting screen is away, nothing to swap
  // The dialog answers as the shop's service from here on: a hidden object is found by no
  // search, and the carousel and the shop ask the service for the dots and the controls.
  RegisterAsService();
  ShopManager& shop = ShopManager::Instance();
  DragSnapper* snapper = dragSnapper.Get();
  shop.btnNumber = shop.catIndex;
  if (snapper) {
    snapper->target = shop.catIndex;
    if (engine::ScrollView* view = snapper->scrollRect.Get()) {
      view->StopMovement();
      if (engine::RectTransform* content = view->content.Get())
        content->anchoredPosition = {static_cast<float>(shop.catIndex) * -kItemWidth, 0};
    }
    snapper->UpdateCircleContent();
  }
  Object().SetActive(true);
  GameHolds::Hold(Holder::Shop);
  shop.ShopToggle(shop.catIndex);
  DialogManager::Instance().SetUI();
  ShowBalance();
  engine::log::Info("{}", shop.catIndex);
  engine::log::Info("{}", snapper ? snapper->target : shop.catIndex);
}

void Dialog_Shop::OnStart() {
  DatabaseManager::Instance().LoadDictionary();
  if (DragSnapper* found = Object().GetScene()->FindFirst<DragSnapper>()) dragSnapper = found;
  if (DragSnapper* snapper = dragSnapper.Get()) snapper->UpdateCircleContent();
  SetupUI();
}

void Dialog_Shop::SetupUI() {
  ShopManager& shop = ShopManager::Instance();
  for (size_t i = 0; i < shop.catImage.size() && i < CatPictures.size(); ++i)
    if (engine::Image* image = CatPictures[i].Get()) image->sprite = shop.catImage[i];
  shop.ShopToggle(shop.catIndex);
}

void Dialog_Shop::OnFrame() { ShowBalance(); }

void Dialog_Shop::ShowBalance() {
  const int balance = engine::Settings().GetInt(kLegacyPointsKey, 0);
  if (shownBalance_ == balance) return;  // the line is written only when the balance changes
  shownBalance_ = balance;
  SetText(txtPoints, PointsLine(balance));
}

void Dialog_Shop::Close() {
  if (!IsShown()) return;
  ShopManager& shop = ShopManager::Instance();
  shop.ChangeImage(shop.btnNumber, ShopManager::GetPlayerGO());
  shop.catIndex = shop.btnNumber;
  engine::Settings().SetInt(kCatIndexKey, shop.catIndex);
  Hide();
}

void Dialog_Shop::ShopCancel() {
  if (!IsShown()) return;
  // Pointing at an owned cat made it the shop's cat, and a purchase put it on the hero; neither
  // is stored, so both go back to the stored cat, the one the run will play.
  ShopManager& shop = ShopManager::Instance();
  shop.catIndex = ShopManager::StoredCatIndex();
  shop.ChangeImage(shop.catIndex, ShopManager::GetPlayerGO());
  Hide();
}

void Dialog_Shop::Hide() {
  DialogManager::Instance().SetUI();
  Object().SetActive(false);
  GameHolds::Release(Holder::Shop);
}

void Dialog_Shop::GoToPage(int pageIndex) {
  ShowOnlyPage(Pages, pageIndex);
  activePage_ = pageIndex;
}

// The hub's requests of this dialog.

void DialogManager::DoDialog_Shop() {
  if (game::Dialog_Shop* shop = Dialog_Shop.Get())
    shop->Popup();
  else
    engine::log::WarningOnce("DialogManager has no Dialog_Shop; the shop does not open");
}

}  // namespace game
