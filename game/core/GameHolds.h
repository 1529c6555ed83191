#pragma once
// GameHolds: who holds the game still.
//
// Contract: every screen that stops play holds the game under its own name while open and gives
// back that hold, and only that one, as it closes; play runs while nobody holds. A holder holds
// once however often it asks, and releasing a hold it does not have does nothing. Each change
// sets the engine's time scale (0 while held, 1 once free); TimeManager::IsPaused is IsHeld.
// Holders() lists what is open, in Holder order, for whoever asks what stops play (the bot, the
// monkey's watch, the run history) instead of asking each screen.
//
// Why named holds and not one flag: screens open over each other (the pause screen over a weapon
// choice, a relic reveal and a choice in one frame) and close in any order; one flag would let
// the first to close resume play under the other. The state is class-level so it survives a
// scene load: a screen that leaves through the relay scene keeps the game held until the next
// main scene's hub puts its waiting screen's hold in place of every hold left (DialogManager).
// A new engine starts with none.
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
