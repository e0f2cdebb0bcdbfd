#pragma once

#include "engine/core/describe.h"

namespace tolv::engine {

// After the first, three of each family: in, out, both.
// clang-format off
enum class Ease {
  kLinear,
  kInQuad, kOutQuad, kInOutQuad,
  kInCubic, kOutCubic, kInOutCubic,
  kInSine, kOutSine, kInOutSine,
  kInExpo, kOutExpo, kInOutExpo,
  kInBack, kOutBack, kInOutBack,
  kInElastic, kOutElastic, kInOutElastic,
  kInBounce, kOutBounce, kInOutBounce,
};
// clang-format on
TOLV_ENUM_WORDS(Ease,
                "linear in_quad out_quad in_out_quad in_cubic out_cubic in_out_cubic in_sine out_sine in_out_sine "
                "in_expo out_expo in_out_expo in_back out_back in_out_back in_elastic out_elastic in_out_elastic "
                "in_bounce out_bounce in_out_bounce")

// Exactly 0 at the start and 1 at the end.
float Eased(Ease ease, float t);

}  // namespace tolv::engine
