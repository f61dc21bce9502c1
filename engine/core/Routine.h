#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = uint64_t;  // 0 means none

// What a suspended routine waits for.
enum class RoutineWait { None, NextFrame, ScaledSeconds, RealSeconds, Until, Child };

// co_await WaitSeconds{s}: s seconds of scaled time (does not advance at time scale 0).
struct WaitSeconds {
  double seconds;
};
// co_await WaitRealSeconds{s}: s seconds of real time (advances at time scale 0).
struct WaitRealSeconds {
  double seconds;
};
// co_await NextFrame{}: resumes in the next frame's routines phase.
struct NextFrame {};
// co_await WaitUntil{pred}: checked once per frame from the next frame on.
struct WaitUntil {
  std::function<bool()> predicate;
};

// A resumable routine (C++20 coroutine) run by the world on behalf of a component. A routine can
// co_await another Routine; the caller resumes in the same frame the callee finishes.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    double seconds = 0.0;
    std::function<bool()> until;
    Handle child;   // innermost routine being awaited, if any
    Handle parent;  // who awaits this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct Resumer {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
          if (Handle p = h.promise().parent) {
            p.promise().child = {};
            p.promise().wait = RoutineWait::None;
            return p;
          }
          return std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return Resumer{};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitSeconds w) {
      wait = RoutineWait::ScaledSeconds;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(WaitRealSeconds w) {
      wait = RoutineWait::RealSeconds;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(NextFrame) {
      wait = RoutineWait::NextFrame;
      return {};
    }
    std::suspend_always await_transform(WaitUntil w) {
      wait = RoutineWait::Until;
      until = std::move(w.predicate);
      return {};
    }
    auto await_transform(Routine&& callee);
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  // The routine that is actually suspended: the deepest awaited callee.
  Handle Leaf() const {
    Handle h = handle_;
    while (h && h.promise().child) h = h.promise().child;
    return h;
  }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

inline auto Routine::promise_type::await_transform(Routine&& callee) {
  struct Awaiter {
    Routine callee;
    bool await_ready() { return !callee.valid() || callee.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) {
      caller.promise().child = callee.handle();
      caller.promise().wait = RoutineWait::Child;
      callee.handle().promise().parent = caller;
      return callee.handle();  // run the callee now, up to its first wait
    }
    void await_resume() {
      if (callee.valid() && callee.handle().promise().error) std::rethrow_exception(callee.handle().promise().error);
    }
  };
  return Awaiter{std::move(callee)};
}

}  // namespace engine
