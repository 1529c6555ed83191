#pragma once
// MainThreadQueue: work handed to the main thread from any thread, run there at a set point.
//
// An advertising client's own threads (a network library's callbacks, say) post what happened;
// the engine runs the queued work at the start of the next frame (AdsFrame.h), so the game's
// handlers always run on the main thread between frames' work, never in the middle of another
// behaviour's call. Work posted while the queue runs waits for the next run.
#include <functional>
#include <mutex>
#include <vector>

namespace engine::ads {

class MainThreadQueue {
 public:
  // Safe from any thread.
  void Post(std::function<void()> work);
  // Main thread: runs, in the order posted, the work that was waiting when it was called.
  void RunPending();
  // Drops whatever is waiting (a new engine starts without an old run's events).
  void Clear();
  bool Empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;  // kept for its capacity
};

// The queue that advertising events travel through.
MainThreadQueue& AdEvents();

}  // namespace engine::ads
