#pragma once

#include <functional>

namespace tolv::engine {

// The wall clock. Game code asks nothing else for the date, so that tests can replace it.
class Clock {
 public:
  // Seconds since 1970, UTC.
  static double Now();
  // An empty source brings back the system's clock.
  static void SetSource(std::function<double()> source);
};

}  // namespace tolv::engine
