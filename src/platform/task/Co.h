#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace tv {

// What a suspended timed sequence waits for. The scheduler checks it once per frame, after the
// per-frame hooks.
struct WakeCondition {
  enum class Kind { None, GameTime, RealTime, Frame } kind = Kind::None;
  double until = 0;        // game or real seconds, or a frame number
  int64_t sinceFrame = 0;  // never resumes in the frame it suspended in
};

// One running timed sequence: the outermost coroutine frame plus the innermost one currently
// suspended (sequences may co_await other sequences).
struct CoRoot {
  std::coroutine_handle<> leaf;
  WakeCondition wake;
  bool done = false;
};

// A timed sequence written as a C++20 coroutine, like the game's scripted sequences:
//   Co Countdown() { while (left > 0) { co_await Wait(1); --left; } }
// It starts suspended; Behaviour::StartCoroutine runs it at once up to its first wait. A Co may
// also be co_awaited by another Co, which then continues when the inner one finishes.
class [[nodiscard]] Co {
 public:
  struct promise_type {
    CoRoot* root = nullptr;
    std::coroutine_handle<> parent;

    Co get_return_object() { return Co(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct Final {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
          promise_type& p = h.promise();
          if (p.parent) {
            p.root->leaf = p.parent;
            return p.parent;
          }
          p.root->done = true;
          return std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return Final{};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Co() = default;
  explicit Co(Handle h) : handle_(h) {}
  Co(Co&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Co& operator=(Co&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Co() {
    if (handle_) handle_.destroy();
  }

  Handle handle() const { return handle_; }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Awaiting a sequence from another runs it inline in the same root.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    promise_type& p = handle_.promise();
    p.parent = parent;
    p.root = parent.promise().root;
    p.root->leaf = handle_;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WakeCondition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Co::Handle h) noexcept {
    CoRoot* root = h.promise().root;
    root->leaf = h;
    root->wake = condition;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time: frozen while the time scale is 0.
detail::WaitAwaiter Wait(double seconds);
// Waits this many seconds of real time, whatever the time scale.
detail::WaitAwaiter WaitRealtime(double seconds);
// Continues at the next frame's sequence stage.
detail::WaitAwaiter NextFrame();

}  // namespace tv
