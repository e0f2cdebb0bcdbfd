#pragma once

#include <functional>
#include <optional>

namespace tolv::playtest {

// A process forked to do some work. The parent must have no threads, and so no Driver.
class Child {
 public:
  // An exception is printed and ends the process with a failure.
  explicit Child(const std::function<void()>& work);
  Child(const Child&) = delete;
  ~Child();

  enum class End { kDone, kKilled, kFailed };
  End Wait();
  // Whether it has ended, without waiting; Wait then gives how.
  bool HasEnded();
  // With SIGKILL, unless it has ended already.
  End Kill();

 private:
  int process_ = 0;
  std::optional<int> status_;
};

}  // namespace tolv::playtest
