#pragma once

#include <memory>
#include <optional>

#include "engine/core/event.h"

namespace tolv::engine {

// The result of an operation that has nothing to tell.
struct Done {};

// A result that comes later, exactly once. Copies share it: the service keeps one to complete, the caller chains
// Then on another or awaits it in a routine. Main thread only.
template <class T = Done>
class Operation {
 public:
  bool IsDone() const { return state_->result.has_value(); }
  // Only once it is done.
  const T& Result() const { return state_->result.value(); }
  float Progress() const { return IsDone() ? 1 : state_->progress; }

  // Calls `listener` with the result unless `owner` has died by then; at once if it is there already.
  const Operation& Then(const Owner& owner, std::function<void(const T&)> listener) const {
    if (!IsDone()) {
      state_->completed.Add(owner, std::move(listener));
    } else if (owner.IsAlive()) {
      listener(Result());
    }
    return *this;
  }

  void SetProgress(float progress) const { state_->progress = progress; }
  // Calls after the first do nothing.
  void Complete(T result = {}) const {
    if (IsDone()) return;
    const auto state = state_;
    state->result = std::move(result);
    state->completed.Raise(*state->result);
    state->completed.Clear();
  }

 private:
  struct State {
    std::optional<T> result;
    float progress = 0;
    Event<const T&> completed;
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tolv::engine
