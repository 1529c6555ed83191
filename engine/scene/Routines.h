#pragma once
// The scheduler of timed routines (see engine/core/Routine.h for writing one).
//
// A routine is owned by the behaviour that started it. It is resumed only while that behaviour
// is alive, its object is active in hierarchy and no deactivation happened since it started
// (the behaviour's routine epoch); otherwise it is dropped for good.
//
// The game's clock belongs to the frame loop, which owns the scheduler and hands it the clock to
// read waits against.
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"

namespace engine {

class Behaviour;

// Seconds of game time and the frame count, read when a routine is filed and when waits are due.
struct RoutineClock {
  double (*gameTime)();
  uint64_t (*frameCount)();
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(RoutineClock clock) : clock_(clock) {}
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

  RoutineClock clock_;
  std::vector<Entry> waiting_, endOfFrame_, scratch_;
};

}  // namespace engine
