#pragma once
// A player's script for a watcher inside a program run, as a coroutine the watcher resumes once a
// frame: `co_await Frames{n}` lets n frames pass, `co_await` of another script runs that one to its
// end first.
// g++ 12 destroys a lambda temporary once too often when it is converted to a std::function argument
// inside a `co_await` expression: such lambdas capture by reference (or only trivial values), or are
// named before the co_await; a captured reference-counted handle would otherwise be released twice.
#include <coroutine>
#include <exception>
#include <utility>

namespace VyrTest {

class FrameScript {
 public:
  struct promise_type {
    int wait = 0;
    std::coroutine_handle<promise_type> child;
    FrameScript get_return_object() {
      return FrameScript(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  explicit FrameScript(Handle h) : handle_(h) {}
  FrameScript(FrameScript&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  FrameScript& operator=(FrameScript&&) = delete;
  ~FrameScript() {
    if (handle_) handle_.destroy();
  }

  // The awaiting script waits for this one, which starts at once.
  bool await_ready() const noexcept { return false; }
  Handle await_suspend(Handle parent) noexcept {
    parent.promise().child = handle_;
    return handle_;
  }
  void await_resume() const noexcept {}

  // One frame's share; false once the script ended.
  bool Step() { return Step(handle_); }

 private:
  static bool Step(Handle h) {
    if (!h || h.done()) return false;
    promise_type& p = h.promise();
    if (p.child) {
      if (Step(p.child)) return true;
      p.child = {};
    }
    if (p.wait > 0) {
      --p.wait;
      return true;
    }
    h.resume();
    return !h.done();
  }

  Handle handle_;
};

struct Frames {
  int count;
  bool await_ready() const noexcept { return count <= 0; }
  void await_suspend(FrameScript::Handle h) const noexcept { h.promise().wait = count - 1; }
  void await_resume() const noexcept {}
};

}  // namespace VyrTest
