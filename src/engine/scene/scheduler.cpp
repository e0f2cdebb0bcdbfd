/*
 * Keeps routines and delayed calls as tasks in one vector and lets those that are due go on, phase
 * by phase. Start and Schedule append a task, Run passes the due ones to RunAt, and RunAt moves
 * what it ran to the back. Stopping only sets a flag, since a task may be stopped from inside its
 * own code; Sweep does the freeing, once nothing runs.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace tolv::engine {
namespace {

bool IsLive(const Task* task) { return task && !task->stopped && task->owner; }

bool IsDue(const Task& task, Scheduler::Phase phase) {
  using Kind = Wait::Kind;
  if (task.wait.kind == Kind::kFixedStep) return phase == Scheduler::Phase::kFixedStep;
  if (task.wait.kind == Kind::kEndOfFrame) return phase == Scheduler::Phase::kEndOfFrame;
  if (phase != Scheduler::Phase::kUpdate) return false;
  // Tested ahead of the frame check, so a condition may end its wait in the frame in which it
  // began.
  if (task.wait.kind == Kind::kCondition) return task.condition();
  // A timed or one-frame wait lasts at least until the next frame, even with zero seconds.
  if (task.beganFrame == Time::Frame()) return false;
  if (task.wait.kind == Kind::kFrame) return true;
  return (task.wait.kind == Kind::kSeconds ? Time::Now() : Time::RealNow()) + Time::kTolerance >= task.due;
}

}  // namespace

void Task::Begin(Wait next) {
  wait = next;
  beganFrame = Time::Frame();
  due = (wait.kind == Wait::Kind::kRealSeconds ? Time::RealNow() : Time::Now()) + wait.seconds;
}

TaskHandle::TaskHandle(Task& task) : task_(&task) {}

bool TaskHandle::IsRunning() const { return IsLive(task_); }

void TaskHandle::Stop() const {
  if (task_) task_->stopped = true;
}

Routine::promise_type::Pause Routine::promise_type::Begin(Wait wait, std::function<bool()> condition) {
  if (condition && !task_->stopped && condition()) return {true};
  task_->Begin(wait);
  task_->condition = std::move(condition);
  // This is the innermost routine, so a wait inside a nested one resumes there and not in the
  // outermost.
  task_->resumeAt = Handle::from_promise(*this);
  return {false};
}

void Routine::promise_type::unhandled_exception() {
  // Finish reads this flag, so a failure in a nested routine ends the whole task instead of going
  // on in the outer one.
  task_->stopped = true;
  Guarded([] { throw; });
}

std::coroutine_handle<> Routine::promise_type::Finish::await_suspend(Handle self) noexcept {
  promise_type& promise = self.promise();
  if (promise.outer_ && !promise.task_->stopped) return promise.outer_;
  promise.task_->stopped = true;
  return std::noop_coroutine();
}

Routine::Handle Routine::promise_type::Nested::await_suspend(Handle outer) const {
  inner.promise().task_ = outer.promise().task_;
  inner.promise().outer_ = outer;
  return inner;
}

TaskHandle Scheduler::Start(Component& owner, Routine routine, std::function<Routine()> maker) {
  if (!owner.Self().IsVisible()) {
    Log::Info("{} is hidden and starts no routine", owner.Self().Path());
    return {};
  }
  auto task = std::make_unique<Task>();
  task->owner = &owner;
  task->maker = std::move(maker);
  // The maker runs from its place in the task, because a lambda coroutine reads its captures
  // through the closure, which has to outlive it.
  task->routine = task->maker ? task->maker() : std::move(routine);
  if (!task->routine.handle_) return {};
  task->routine.handle_.promise().task_ = task.get();
  task->resumeAt = task->routine.handle_;
  const TaskHandle handle(*task);
  tasks_.push_back(std::move(task));
  // The routine runs up to its first wait before Start returns.
  RunAt(tasks_.size() - 1);
  return handle;
}

TaskHandle Scheduler::Schedule(Component& owner, Wait wait, float interval, std::function<void()> call) {
  Task& task = *tasks_.emplace_back(std::make_unique<Task>());
  task.owner = &owner;
  task.call = std::move(call);
  task.interval = interval;
  task.Begin(wait);
  return TaskHandle(task);
}

void Scheduler::StopRoutines(const Component& owner) {
  for (const auto& task : tasks_) {
    if (task && !task->call && task->owner.Get() == &owner) task->stopped = true;
  }
}

void Scheduler::CancelCalls(const Component& owner) {
  for (const auto& task : tasks_) {
    if (task && task->call && task->owner.Get() == &owner) task->stopped = true;
  }
}

bool Scheduler::HasCalls(const Component& owner) const {
  return std::ranges::any_of(
      tasks_, [&](const auto& task) { return IsLive(task.get()) && task->call && task->owner.Get() == &owner; });
}

void Scheduler::StopRoutinesOfHidden() {
  for (const auto& task : tasks_) {
    if (IsLive(task.get()) && !task->call && !task->owner->Self().IsVisible()) task->stopped = true;
  }
}

void Scheduler::RunAt(size_t index) {
  Task& task = *tasks_[index];
  if (task.call) {
    // Set before the call, so that a Stop from inside a repeating call holds.
    task.stopped = task.interval <= 0;
    // Counted from the planned time, not the actual one: due at 1.0 with an interval of 0.5 and
    // fired at 1.2, it is next due at 1.5.
    task.due += task.interval;
    Guarded(task.call);
  } else {
    task.resumeAt.resume();
  }
  // Its next wait is now the latest to have begun.
  std::unique_ptr<Task> moved = std::move(tasks_[index]);
  tasks_.push_back(std::move(moved));
}

void Scheduler::Run(Phase phase) {
  // What runs moves behind the fixed count, so a task goes on at most once in a pass.
  for (size_t i = 0, count = tasks_.size(); i < count; ++i) {
    if (!IsLive(tasks_[i].get())) continue;
    try {
      if (IsDue(*tasks_[i], phase)) RunAt(i);
    } catch (const std::exception& failure) {  // From a condition, which would fail again every frame.
      tasks_[i]->stopped = true;
      Log::Error("{}", failure.what());
    }
  }
  Sweep();
}

void Scheduler::Sweep() {
  // Freeing a routine runs the destructors of its locals, so the queue is put in order first.
  std::vector<std::unique_ptr<Task>> dead;
  for (auto& task : tasks_) {
    if (task && !IsLive(task.get())) dead.push_back(std::move(task));
  }
  std::erase(tasks_, nullptr);
}

}  // namespace tolv::engine
