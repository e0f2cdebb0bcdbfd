#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

// Counts and times come from files and cloud copies, so they may hold any number.
namespace tolv::data {

// Stops at the ends of the range, where a sum would wrap round.
inline void AddToCount(int& count, int amount) {
  count = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{count} + amount, INT_MIN, INT_MAX));
}

// Not negative, and few enough that their milliseconds fit an int.
inline float SoundSeconds(float stored) { return std::clamp(stored, 0.0f, 2e6f); }

}  // namespace tolv::data
