/*
 * Bends a time from 0 to 1 along a curve. One "in" function per family serves for all three of its
 * forms.
 */
#include "engine/anim/ease.h"

namespace tolv::engine {
namespace {

// Four pieces of one parabola, each shifted so that it meets the last at a height of 1.
float BounceOut(float t) {
  const auto arc = [t](float middle, float top) { return 7.5625f * (t - middle / 2.75f) * (t - middle / 2.75f) + top; };
  if (t < 1 / 2.75f) return arc(0, 0);
  if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
  return t < 2.5f / 2.75f ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

// The "in" curve of each family; the others are mirrors of it.
constexpr float (*kCurves[])(float) = {
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return std::exp2(10 * t - 10); },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    [](float t) { return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * 2 * kPi / 3); },
    [](float t) { return 1 - BounceOut(1 - t); },
};

}  // namespace

float Eased(Ease ease, float t) {
  const size_t index = static_cast<size_t>(ease) - 1;
  // kLinear is 0, so its index wraps to a huge number and ends here. The ends skip the curves, as
  // some miss them: the exponential one starts at 2^-10.
  if (t <= 0 || t >= 1 || index >= 3 * std::size(kCurves)) return Clamp01(t);
  const auto in = kCurves[index / 3];
  if (index % 3 == 0) return in(t);
  if (index % 3 == 1) return 1 - in(1 - t);
  // kInOutQuad at 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace tolv::engine
