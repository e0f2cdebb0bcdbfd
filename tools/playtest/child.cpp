/*
 * Forks in the constructor, where the child does its work and ends, and reaps it once. HasEnded
 * keeps the status it reaped for Wait, which gives it out and forgets the process, so a second
 * Wait gives kFailed.
 */
#include "playtest/child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <utility>

namespace tolv::playtest {

Child::Child(const std::function<void()>& work) {
  std::cout.flush();
  process_ = fork();
  if (process_ < 0) throw std::runtime_error("cannot start a process");
  if (process_ > 0) return;
  try {
    work();
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    _exit(1);
  }
  // _exit skips the exit handlers and static destructors copied from the parent, which are the
  // parent's to run.
  _exit(0);
}

Child::~Child() {
  if (process_ > 0) Kill();
}

bool Child::HasEnded() {
  if (status_ || process_ <= 0) return true;
  int status = 0;
  if (waitpid(process_, &status, WNOHANG) == 0) return false;
  status_ = status;
  return true;
}

Child::End Child::Wait() {
  int status = 0;
  if (status_) {
    status = *std::exchange(status_, std::nullopt);
    process_ = 0;
  } else if (process_ <= 0 || waitpid(std::exchange(process_, 0), &status, 0) < 0) {
    return End::kFailed;
  }
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return End::kKilled;
  return status == 0 ? End::kDone : End::kFailed;
}

Child::End Child::Kill() {
  if (process_ > 0 && !status_) kill(process_, SIGKILL);
  return Wait();
}

}  // namespace tolv::playtest
