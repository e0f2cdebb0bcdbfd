#pragma once

#include <cstdint>
#include <utility>

namespace tolv::engine {

// A small generator that gives the same numbers for a seed on every machine. Not for secrets.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : state_(seed) {}

  // The one generator of the game's logic. What is only drawn (particles) keeps its own, so that it cannot disturb it.
  static Random& Get();

  void Seed(std::uint64_t seed) { state_ = seed; }
  std::uint64_t Next();
  // Excludes `max`; gives `min` if the range is empty.
  int Range(int min, int max);
  float Range(float min, float max);

  template <class List>
  void Shuffle(List& list) {
    for (int left = static_cast<int>(list.size()); left > 1; --left) std::swap(list[left - 1], list[Range(0, left)]);
  }

 private:
  std::uint64_t state_;
};

}  // namespace tolv::engine
