#include "engine/assets/text_fit.h"

#include <algorithm>

namespace tolv::engine {
namespace {

// A line's height includes empty room above and below the letters; this much of it, in ems, may stick out.
constexpr float kSpareHeight = 0.36f;
constexpr float kSpareWidth = 0.5f;
constexpr float kSizeStep = 1;

bool Fits(const TextBlock& block, Vec2 box) {
  return (box.x <= 0 || block.Size().x <= box.x + kSpareWidth) &&
         (box.y <= 0 || block.Size().y <= box.y + kSpareHeight * block.FontSize());
}

}  // namespace

FittedText FitText(std::string_view text, TextStyle style, Vec2 box, float minSize, bool wrap) {
  const float fullSize = style.size;
  const auto make = [&](int steps, bool breakWords = false) {
    style.size = fullSize - steps * kSizeStep;
    return TextBlock::Make(text, style, wrap && box.x > 0 ? box.x + kSpareWidth : 0, breakWords);
  };
  std::shared_ptr<const TextBlock> best = make(0);
  if (Fits(*best, box)) return {best};

  // Words are broken only when shrinking alone cannot help.
  int fitting = std::max(0, static_cast<int>((fullSize - std::max(minSize, kSizeStep)) / kSizeStep));
  best = make(fitting);
  const bool breakWords = !Fits(*best, box);
  if (breakWords) best = make(fitting, true);
  if (!Fits(*best, box)) return {best, true};

  for (int tooLarge = breakWords ? -1 : 0; fitting - tooLarge > 1;) {
    const int middle = (fitting + tooLarge) / 2;
    if (std::shared_ptr<const TextBlock> block = make(middle, breakWords); Fits(*block, box)) {
      best = std::move(block);
      fitting = middle;
    } else {
      tooLarge = middle;
    }
  }
  return {best};
}

}  // namespace tolv::engine
