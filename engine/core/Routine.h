#pragma once
// Timed routines: C++20 coroutines started on a behaviour.
//
//   engine::Routine Blink() {
//     co_await engine::WaitSeconds{0.5f};     // game time: stands still while paused
//     co_await engine::WaitEndOfFrame{};      // after everything of this frame ran
//     co_await engine::NextFrame{};           // the next frame's per-frame pass
//   }
//   StartRoutine(Blink());
//
// A routine runs synchronously up to its first wait inside StartRoutine. It stops for good when
// its behaviour's object is deactivated or destroyed; after every resume the behaviour is alive
// and active, so `this` is safe to use, but Refs it holds to other things must be re-checked.
#include <coroutine>
#include <cstddef>
#include <exception>

#include "engine/core/RoutineFrames.h"

namespace engine {

enum class WaitKind { None, Seconds, EndOfFrame, NextFrame };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float seconds = 0;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;  // logs and ends the routine

    // Frames are recycled (engine/core/RoutineFrames.h): starting routines allocates nothing in
    // steady play.
    static void* operator new(std::size_t size) { return routine_frames::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) {
      routine_frames::Free(frame, size);
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Seconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};

}  // namespace engine
