#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/geometry.h"
#include "platform/packs/pack_store.h"

namespace tolv::startup {

inline constexpr std::int64_t kMegabyte = 1 << 20;

// Maps one range onto another, clamped; a half goes to the even neighbour.
inline int RemapToInteger(float value, float fromMin, float fromMax, int toMin, int toMax) {
  const float t = fromMin == fromMax ? 0 : std::clamp((value - fromMin) / (fromMax - fromMin), 0.0f, 1.0f);
  return engine::RoundToInt(static_cast<float>(toMax - toMin) * t + static_cast<float>(toMin));
}

// Where a pack's download stands in a band of a bar.
inline int InBand(const platform::Pending<std::string>& download, int first, int last) {
  using platform::PackStore;
  return RemapToInteger(download.Progress(), PackStore::kProgressStart, PackStore::kProgressEnd, first, last);
}

}  // namespace tolv::startup
