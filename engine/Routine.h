// Frame routines: C++20 coroutines that wait for the next frame, the end of the frame or game time.
//
// Write routines as member functions that take their parameters by value: a lambda coroutine with
// captures dangles once the lambda is gone. After every co_await, check again the Refs you hold.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class RoutineScheduler;

/// Resume in the routine step of the next frame.
struct NextFrame {};
/// Resume after rendering in this frame (or the next, when awaited during that step).
struct EndOfFrame {};
/// Resume at the first routine step whose game time is at least `seconds` later; 0 means the next
/// frame.
struct WaitSeconds {
  float seconds = 0.0f;
};

/// Identifies a started routine; empty (id 0) when none was started.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

/// Wait until the routine named by the handle has finished or was stopped.
struct WaitRoutine {
  RoutineHandle handle;
};

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Routine };

/// The coroutine type of a frame routine. Created suspended; Behaviour::StartRoutine runs it.
class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;
    std::int64_t readyFrame = 0;  // first frame in which the wait may end
    double resumeAt = 0.0;        // game time, for WaitKind::Seconds
    RoutineHandle awaited;        // for WaitKind::Routine

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct Awaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(EndOfFrame);
    Awaiter await_transform(WaitSeconds w);
    Awaiter await_transform(WaitRoutine w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

}  // namespace engine
