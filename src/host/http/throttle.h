#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace tolv::host {

// How often one address may do something: a bucket for each that holds `per_minute` tries and fills again at that
// pace. Any thread may use it.
class Throttle {
 public:
  Throttle(int per_minute, std::function<std::time_t()> now) : per_minute_(per_minute), now_(std::move(now)) {}

  // Takes one try, if there is one left.
  bool Admit(const std::string& address);

 private:
  struct Bucket {
    double tries;
    std::time_t filled;
  };

  double per_minute_;
  std::function<std::time_t()> now_;
  std::mutex mutex_;
  std::map<std::string, Bucket> buckets_;
};

}  // namespace tolv::host
