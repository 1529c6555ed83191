/*
 * Runs timed coroutines on behalf of behaviours. Start runs a routine at once up to its first
 * wait, and Advance then files it in waiting_ or endOfFrame_, or frees it. ResumeDue and
 * ResumeEndOfFrame swap their list into scratch_ and pass due entries back to Advance, so the
 * entry lists own the suspended coroutine frames.
 */
#include "engine/scene/Routines.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

bool RoutineScheduler::OwnerStillRuns(const Entry& e) const {
  Behaviour* owner = e.owner.Get();
  return owner && owner->RoutineEpoch() == e.epoch && owner->Object().ActiveInHierarchy();
}

// Release moves the frame out of the Routine, so from here each path must destroy the handle or
// file it.
void RoutineScheduler::Start(Routine routine, Behaviour& owner) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  if (!owner.Object().ActiveInHierarchy()) {
    log::WarningOnce("routine not started: \"{}\" is inactive", owner.Object().Name());
    handle.destroy();
    return;
  }
  Advance(Entry{handle, Ref<Behaviour>(owner), owner.RoutineEpoch(), 0, 0});
}

void RoutineScheduler::Advance(Entry e) {
  e.handle.promise().wait = WaitKind::None;
  e.handle.resume();
  // The resumed code may have destroyed or deactivated its own owner, so the owner is checked
  // again before filing.
  if (e.handle.done() || !OwnerStillRuns(e)) {
    e.handle.destroy();
    return;
  }
  auto& p = e.handle.promise();
  switch (p.wait) {
    case WaitKind::Seconds:
      // A 0.5 second wait filed at time 10.0 in frame 100 resumes once time reaches 10.5, from
      // frame 101 on.
      e.resumeAt = clock_.gameTime() + static_cast<double>(p.seconds);
      e.readyFrame = clock_.frameCount() + 1;  // never twice in one frame
      waiting_.push_back(e);
      break;
    case WaitKind::NextFrame:
      e.resumeAt = 0;
      e.readyFrame = clock_.frameCount() + 1;
      waiting_.push_back(e);
      break;
    case WaitKind::EndOfFrame:
      endOfFrame_.push_back(e);
      break;
    case WaitKind::None:  // co_await of something that is not ours: treat as next frame
      e.readyFrame = clock_.frameCount() + 1;
      waiting_.push_back(e);
      break;
  }
}

void RoutineScheduler::ResumeDue() {
  // Routines filed while resuming (new waits, routines started by resumed code) land in
  // waiting_ again and are looked at from the next frame on.
  scratch_.swap(waiting_);
  const double now = clock_.gameTime();
  const uint64_t frame = clock_.frameCount();
  for (size_t i = 0; i < scratch_.size(); ++i) {
    Entry e = scratch_[i];
    if (!OwnerStillRuns(e)) {
      e.handle.destroy();
      continue;
    }
    if (frame >= e.readyFrame && now >= e.resumeAt)
      Advance(e);
    else
      waiting_.push_back(e);
  }
  scratch_.clear();
}

void RoutineScheduler::ResumeEndOfFrame() {
  // A routine that waits for the end of frame again lands in the emptied list, not in this loop.
  scratch_.swap(endOfFrame_);
  for (size_t i = 0; i < scratch_.size(); ++i) {
    Entry e = scratch_[i];
    if (OwnerStillRuns(e))
      Advance(e);
    else
      e.handle.destroy();
  }
  scratch_.clear();
}

void RoutineScheduler::Clear() {
  for (auto& e : waiting_) e.handle.destroy();
  for (auto& e : endOfFrame_) e.handle.destroy();
  for (auto& e : scratch_) e.handle.destroy();
  waiting_.clear();
  endOfFrame_.clear();
  scratch_.clear();
}

}  // namespace engine
