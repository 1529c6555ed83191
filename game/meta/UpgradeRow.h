#pragma once
// One row of the legacy upgrade screen: the parts LegacyManager fills for its upgrade, named in
// the row's template so that a rearranged row still shows the right text in the right place.
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class UpgradeRow : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<UpgradeRow>& kind);

  // Scene data, every one required.
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> LevelText;  // "L / 5"
  engine::Ref<engine::Text> PriceText;  // the next level's price
};

}  // namespace game
