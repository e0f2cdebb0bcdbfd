#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace tolv::host {

class Database;

// How often one address may do something: a bucket for each that holds `per_minute` tries and fills again at that
// pace. The buckets are kept in the database, so that every host on it, and the next start of this one, counts the
// same tries. Any thread may use it.
class Throttle {
 public:
  Throttle(Database& database, std::string kind, int per_minute, std::function<std::time_t()> now)
      : database_(database), kind_(std::move(kind)), per_minute_(per_minute), now_(std::move(now)) {}

  // Takes one try, if there is one left. Throws std::runtime_error if the database fails.
  bool Admit(const std::string& address);

 private:
  Database& database_;
  std::string kind_;
  double per_minute_;
  std::function<std::time_t()> now_;
};

}  // namespace tolv::host
