#pragma once
// DatabaseManager: which cats are owned, kept in the stored settings as "DicNumber<N>" = N (a
// key present means cat N is owned; cat 0 is owned without one).
//
// Before its first frame it asks for 60 frames a second and shows the shop's chosen cat on the
// hero when that cat is owned. SaveDictionary logs "Save dicNum<N>" and stores cat N's key; a
// purchase hands it the new balance too, and both are stored as one change. An index outside
// 0..7 logs "Add the switch case at SaveDic()" and stores nothing, not even what came with it.
#include <optional>
#include <string>

#include "engine/scene/Registry.h"
#include "engine/store/Settings.h"
#include "game/core/Singleton.h"

namespace game {

class DatabaseManager : public Singleton<DatabaseManager> {
 public:
  static constexpr int kTargetFrameRate = 60;

  // "DicNumber" followed by the cat's index in decimal.
  static std::string KeyOf(int catIndex);
  // What the store says of a cat: cat 0 is always owned, the others by their keys.
  static bool StoredAsOwned(int catIndex);

  void OnStart() override;

  void SaveDictionary(int catIndex) { SaveDictionary(catIndex, std::nullopt); }
  // Stores cat `catIndex`'s key and `alongside` (a purchase's new balance) in one change.
  void SaveDictionary(int catIndex, std::optional<engine::SettingWrite> alongside);
  // Marks every cat with a stored key, and cat 0, owned in the shop's map.
  void LoadDictionary();
};

}  // namespace game
