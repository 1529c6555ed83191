#pragma once
// Developer mode (the --dev flag). Developer keys that change stored settings or end the run act
// only while it is on, so a player never loses a save to a stray key.

namespace game {

class DeveloperMode {
 public:
  static bool Enabled() { return enabled_; }
  static void SetEnabled(bool enabled) { enabled_ = enabled; }

 private:
  static inline bool enabled_ = false;
};

}  // namespace game
