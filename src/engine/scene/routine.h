#pragma once

#include <coroutine>
#include <functional>
#include <utility>

#include "engine/core/operation.h"

namespace tolv::engine {

struct Task;

// A running routine or a pending delayed call. An empty or stale handle is harmless.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(Task& task);

  bool IsRunning() const;
  // A routine that stops itself runs on to its next wait.
  void Stop() const;

 private:
  Ref<Task> task_;
};

// What a routine is waiting for. Made by the Wait functions below.
struct Wait {
  enum class Kind { kSeconds, kRealSeconds, kFrame, kEndOfFrame, kFixedStep, kCondition };
  Kind kind = Kind::kFrame;
  float seconds = 0;
};

inline Wait WaitSeconds(float seconds) { return {Wait::Kind::kSeconds, seconds}; }
inline Wait WaitRealSeconds(float seconds) { return {Wait::Kind::kRealSeconds, seconds}; }
inline Wait WaitFrame() { return {Wait::Kind::kFrame}; }
inline Wait WaitEndOfFrame() { return {Wait::Kind::kEndOfFrame}; }
inline Wait WaitFixedStep() { return {Wait::Kind::kFixedStep}; }

// Asked at once and then every frame.
template <class Condition>
struct WaitUntil {
  // GCC 12 destroys the captures of a lambda in a co_await expression twice.
  static_assert(std::is_trivially_copyable_v<Condition>, "capture by reference: a routine's locals outlive its waits");
  explicit WaitUntil(Condition until) : condition(until) {}
  Condition condition;
};

// The result type of a coroutine that Component::StartRoutine runs. It can await a Wait, a WaitUntil, an Operation
// (which gives its result), anything with IsRunning() such as a task or a tween, and another Routine, which then runs
// as a part of it. Take parameters by value.
class [[nodiscard]] Routine {
 public:
  class promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  class promise_type {
   public:
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Finish {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle self) noexcept;
      void await_resume() noexcept {}
    };
    Finish final_suspend() noexcept { return {}; }

    struct Pause {
      bool ready;
      bool await_ready() const { return ready; }
      void await_suspend(Handle) const {}
      void await_resume() const {}
    };
    Pause await_transform(Wait wait) { return Begin(wait, nullptr); }
    template <class Condition>
    Pause await_transform(const WaitUntil<Condition>& wait) {
      return Begin({Wait::Kind::kCondition}, wait.condition);
    }
    template <class Running>
    requires requires(const Running& running) { running.IsRunning(); }
    Pause await_transform(const Running& running) {
      return Begin({Wait::Kind::kCondition}, [running] { return !running.IsRunning(); });
    }

    template <class T>
    struct Reply {
      Operation<T> operation;
      bool await_ready() const { return operation.IsDone(); }
      void await_suspend(Handle) const {}
      T await_resume() const { return operation.Result(); }
    };
    template <class T>
    Reply<T> await_transform(const Operation<T>& operation) {
      Begin({Wait::Kind::kCondition}, [operation] { return operation.IsDone(); });
      return {operation};
    }

    struct Nested {
      Handle inner;
      bool await_ready() const { return !inner; }
      Handle await_suspend(Handle outer) const;
      void await_resume() const {}
    };
    Nested await_transform(const Routine& inner) { return {inner.handle_}; }

   private:
    friend class Scheduler;
    Pause Begin(Wait wait, std::function<bool()> condition);

    Task* task_ = nullptr;
    Handle outer_;
  };

 private:
  friend class Scheduler;
  explicit Routine(Handle handle) : handle_(handle) {}

  Handle handle_;
};

}  // namespace tolv::engine
