/*
 * Steps a 64-bit counter and scrambles it into each number, from which both ranges are derived.
 */
#include "engine/core/random.h"

namespace tolv::engine {

Random& Random::Get() {
  static Random shared;
  return shared;
}

// SplitMix64.
std::uint64_t Random::Next() {
  std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
  bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
  return bits ^ bits >> 31;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, since max - min can overflow an int, as from -2000000000 to 2000000000.
  const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

// The top 24 bits fit a float exactly and give a fraction below 1.
float Random::Range(float min, float max) { return min + (max - min) * (static_cast<float>(Next() >> 40) / (1 << 24)); }

}  // namespace tolv::engine
