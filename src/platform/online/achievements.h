#pragma once

#include <map>
#include <string>

#include "platform/core/result.h"

namespace tolv::platform {

class Session;

// The signed-in user's achievements. An id is letters, digits, '_', '-' and '.'. Progress never goes back.
class Achievements {
 public:
  // Percent by id, of those with any progress.
  using Progress = std::map<std::string, double>;

  explicit Achievements(Session& session) : session_(session) {}

  PendingStatus Report(const std::string& id, double percent = 100);
  Pending<Progress> Load();

 private:
  Session& session_;
};

}  // namespace tolv::platform
