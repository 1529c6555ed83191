#pragma once
// GameHolds: who holds the game still.
//
// Every screen that stops play holds the game under its own name while it is open: the waiting
// screen, the weapon choice (level-up or chest), the relic reveal, the pause screen, the result,
// the legacy screen, the shop, the help page and the advertisement. Each takes its hold as it
// opens and gives back that hold, and only that one, as it closes; play runs while nobody holds
// the game. So the pause screen closed over a weapon choice that opened behind it leaves the game
// held by the choice, and a relic reveal and a choice opened in one frame can close in either
// order. A holder holds once however often it asks (a level-up replacing a chest's offer is one
// hold), and releasing a hold it does not have does nothing.
//
// Holders() lists what is open, in the fixed order of Holder, for whoever asks what holds the
// game (the bot, the monkey's watch, the run history) instead of asking each screen.
//
// Class-level state: it survives a scene load, so a screen that leaves the run by loading the
// relay scene (the result, the legacy screen, the pause screen's home button) keeps the game held
// until the next main scene's hub, as it loads, puts its waiting screen's hold in the place of
// every hold left (DialogManager); a new engine starts with none. Each hold and release sets the
// engine's time scale: 0 while held, 1 once nobody holds; TimeManager::IsPaused is IsHeld.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace game {

enum class Holder : uint8_t {
  WaitingScreen,  // before the start button
  WeaponChoice,   // a level-up's or a chest's offers
  RelicReveal,
  Pause,  // the pause screen
  Result,
  Legacy,  // the legacy upgrades
  Shop,
  HelpPage,       // a page of the waiting screen other than its first
  Advertisement,  // a rewarded advertisement on screen
  Direct,         // TimeManager::Pause: tools, tests and the scene's PausePopUp control
};
inline constexpr size_t kHolderCount = static_cast<size_t>(Holder::Direct) + 1;

// The holders at one moment, in the order of Holder (no allocation).
class HolderList {
 public:
  const Holder* begin() const { return items_.data(); }
  const Holder* end() const { return items_.data() + size_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void Add(Holder holder) { items_[size_++] = holder; }

 private:
  std::array<Holder, kHolderCount> items_{};
  size_t size_ = 0;
};

class GameHolds {
 public:
  static void Hold(Holder holder);
  static void Release(Holder holder);
  static bool IsHeld() { return held_ != 0; }
  static bool Holds(Holder holder) { return (held_ & Bit(holder)) != 0; }
  static HolderList Holders();
  // The stable name of a holder: the scene object of its screen ("WaitGame", "Dialog_Pause"...).
  static std::string_view Name(Holder holder);
  // Every hold at once, applied: play runs.
  static void ReleaseAll();

 private:
  static constexpr uint32_t Bit(Holder holder) { return 1u << static_cast<uint32_t>(holder); }
  static void Apply();
  static inline uint32_t held_ = 0;
};

}  // namespace game
