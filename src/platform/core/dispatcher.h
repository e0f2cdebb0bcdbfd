#pragma once

#include <functional>
#include <future>
#include <list>

#include "engine/core/operation.h"

namespace tolv::platform {

// Brings answers onto the main thread. Answers that are ready in the same frame come in the order they were asked for,
// and what is asked for during a Pump waits for the next. Main thread only.
class Dispatcher {
 public:
  using Task = std::function<void()>;

  // Calls `deliver` in the first Pump after `ready`, and `watch`, if given, in every Pump up to then.
  void When(std::future<void> ready, Task deliver, Task watch = {});
  void Post(Task deliver) { When({}, std::move(deliver)); }

  // An operation that ends with `result` in the next Pump.
  template <class T>
  engine::Operation<T> Answer(T result) {
    engine::Operation<T> operation;
    Post([operation, result = std::move(result)] { operation.Complete(result); });
    return operation;
  }

  // Runs `work` on a thread of its own. It must hold no handle, event or operation.
  template <class T>
  engine::Operation<T> InBackground(std::function<T()> work) {
    engine::Operation<T> operation;
    auto result = std::make_shared<T>();
    When(std::async(std::launch::async, [result, work = std::move(work)] { *result = work(); }),
         [operation, result] { operation.Complete(std::move(*result)); });
    return operation;
  }

  void Pump();
  // Blocks until everything asked for so far is ready for the next Pump.
  void Settle() const;
  bool IsIdle() const { return waiting_.empty(); }

 private:
  struct Entry {
    std::future<void> ready;
    Task deliver;
    Task watch;
  };

  std::list<Entry> waiting_;
};

}  // namespace tolv::platform
