/*
 * Keeps one bit per holder in a shared mask and sets the engine's time scale from the whole mask
 * after each change.
 */
#include "game/core/GameHolds.h"

#include "engine/loop/Time.h"

namespace game {

void GameHolds::Hold(Holder holder) {
  held_ |= Bit(holder);
  Apply();
}

void GameHolds::Release(Holder holder) {
  // With WaitingScreen (bit 0) and Pause (bit 3) held the mask is 9; releasing Pause leaves 1, so
  // time stays stopped.
  held_ &= ~Bit(holder);
  Apply();
}

void GameHolds::ReleaseAll() {
  held_ = 0;
  Apply();
}

void GameHolds::Apply() { engine::Time::SetTimeScale(IsHeld() ? 0.0f : 1.0f); }

HolderList GameHolds::Holders() {
  HolderList list;
  // Visits each holder once, in enum order, so the list's fixed array cannot overflow.
  for (size_t i = 0; i < kHolderCount; ++i)
    if (const auto holder = static_cast<Holder>(i); Holds(holder)) list.Add(holder);
  return list;
}

std::string_view GameHolds::Name(Holder holder) {
  switch (holder) {
    case Holder::WaitingScreen:
      return "WaitGame";
    case Holder::WeaponChoice:
      return "Dialog_TreasureChest";
    case Holder::RelicReveal:
      return "Dialog_Relic";
    case Holder::Pause:
      return "Dialog_Pause";
    case Holder::Result:
      return "Dialog_Result";
    case Holder::Legacy:
      return "Dialog_Legacy";
    case Holder::Shop:
      return "Dialog_Shop";
    case Holder::HelpPage:
      return "HelpPage";
    case Holder::Advertisement:
      return "AdPage";
    case Holder::Direct:
      return "TimeManager";
  }
  return "?";
}

}  // namespace game
