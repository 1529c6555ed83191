#pragma once
// The scheduler of timed routines (see engine/core/Routine.h for writing one).
//
// A routine is owned by the behaviour that started it. It is resumed only while that behaviour
// is alive, its object is active in hierarchy and no deactivation happened since it started
// (the behaviour's routine epoch); otherwise it is dropped for good.
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler() { Clear(); }
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // The running engine's scheduler.
  static RoutineScheduler& Current();

  void Start(Routine routine, Behaviour& owner);
  // After the per-frame pass: routines whose game-time wait is over, and next-frame waits.
  void ResumeDue();
  // At the end of the frame.
  void ResumeEndOfFrame();
  // Drops every routine (scene unload, exit).
  void Clear();
  size_t Count() const { return waiting_.size() + endOfFrame_.size(); }

 private:
  struct Entry {
    Routine::Handle handle;
    Ref<Behaviour> owner;
    uint32_t epoch;
    double resumeAt;      // game time, for second waits
    uint64_t readyFrame;  // frame count from which a next-frame wait may resume
  };
  bool OwnerStillRuns(const Entry& e) const;
  // Resumes and files the routine under its next wait, or frees it when done.
  void Advance(Entry e);

  std::vector<Entry> waiting_, endOfFrame_, scratch_;
};

}  // namespace engine
