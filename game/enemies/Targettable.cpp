/*
 * Keeps the target list in step with enabling and disabling, without searching it, through the
 * slot each member stores.
 */
#include "game/enemies/Targettable.h"

namespace game {

void Targettable::OnEnabled() {
  if (slot_ >= 0) return;
  slot_ = static_cast<int32_t>(allTargets_.size());
  allTargets_.push_back(this);
  ++version_;
}

void Targettable::OnDisabled() {
  if (slot_ < 0) return;
  const size_t last = allTargets_.size() - 1;
  // With five entries, leaving slot 1 moves entry 4 there.
  if (static_cast<size_t>(slot_) != last) {
    allTargets_[static_cast<size_t>(slot_)] = allTargets_[last];
    if (Targettable* moved = allTargets_[static_cast<size_t>(slot_)].Get()) moved->slot_ = slot_;
  }
  allTargets_.pop_back();
  slot_ = -1;
  ++version_;
}

}  // namespace game
