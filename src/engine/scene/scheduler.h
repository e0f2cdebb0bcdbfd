#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/routine.h"

namespace tolv::engine {

class Component;

// One routine or delayed call.
struct Task : Lifetime {
  Ref<Component> owner;
  bool stopped = false;

  Wait wait;
  std::function<bool()> condition;
  double due = 0;
  std::int64_t beganFrame = 0;

  std::function<Routine()> maker;  // Holds the captures of a routine that is a lambda.
  Routine routine;
  std::coroutine_handle<> resumeAt;

  std::function<void()> call;
  float interval = 0;  // Above zero for a repeating call.

  void Begin(Wait next);
};

// Runs routines and delayed calls. They share one queue, so that those due together fire in the order they began.
class Scheduler {
 public:
  enum class Phase { kFixedStep, kUpdate, kEndOfFrame };

  TaskHandle Start(Component& owner, Routine routine, std::function<Routine()> maker);
  TaskHandle Schedule(Component& owner, Wait wait, float interval, std::function<void()> call);
  void StopRoutines(const Component& owner);
  void CancelCalls(const Component& owner);
  bool HasCalls(const Component& owner) const;
  void StopRoutinesOfHidden();

  void Run(Phase phase);
  // Frees what has stopped. Never while a task runs.
  void Sweep();

 private:
  void RunAt(size_t index);

  std::vector<std::unique_ptr<Task>> tasks_;  // Null where a task has moved to the back.
};

}  // namespace tolv::engine
