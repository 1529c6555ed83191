/*
 * Registers the row's four widget references under their member names, each marked required, for
 * scene data to fill.
 */
#include "game/meta/UpgradeRow.h"

namespace game {

void UpgradeRow::Describe(engine::KindBuilder<UpgradeRow>& kind) {
  kind.Field("Icon", &UpgradeRow::Icon)
      .Required()
      .Field("NameText", &UpgradeRow::NameText)
      .Required()
      .Field("LevelText", &UpgradeRow::LevelText)
      .Required()
      .Field("PriceText", &UpgradeRow::PriceText)
      .Required();
}

}  // namespace game
