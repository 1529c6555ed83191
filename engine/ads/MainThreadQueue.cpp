#include "engine/ads/MainThreadQueue.h"

namespace engine::ads {

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return;
    running_.swap(pending_);
  }
  // By index: the vector is ours alone while it runs, and a task may post more (to pending_).
  for (size_t i = 0; i < running_.size(); ++i) running_[i]();
  running_.clear();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(mutex_);
  pending_.clear();
}

bool MainThreadQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

MainThreadQueue& AdEvents() {
  static MainThreadQueue queue;
  return queue;
}

}  // namespace engine::ads
