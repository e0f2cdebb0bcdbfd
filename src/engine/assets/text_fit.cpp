#include "engine/assets/text_fit.h"

#include <algorithm>

namespace tolv::engine {
namespace {

// A line's height includes empty room above and below the letters; this much of it, in ems, may stick out.
constexpr float kSpareHeight = 0.36f;
constexpr float kSpareWidth = 0.5f;
constexpr float kSizeStep = 1;
// Of the full size, the smallest at which a Japanese or Chinese phrase is kept whole.
constexpr float kPhraseShare = 0.8f;

bool Fits(const TextBlock& block, Vec2 box) {
  return (box.x <= 0 || block.Size().x <= box.x + kSpareWidth) &&
         (box.y <= 0 || block.Size().y <= box.y + kSpareHeight * block.FontSize());
}

}  // namespace

FittedText FitText(std::string_view text, TextStyle style, Vec2 box, float minSize, bool wrap) {
  const float fullSize = style.size;
  const auto make = [&](int steps, LineBreaks breaks) {
    style.size = fullSize - steps * kSizeStep;
    return TextBlock::Make(text, style, wrap && box.x > 0 ? box.x + kSpareWidth : 0, breaks);
  };
  const auto stepsTo = [&](float size) {
    return std::max(0, static_cast<int>((fullSize - std::max(size, kSizeStep)) / kSizeStep));
  };
  std::shared_ptr<const TextBlock> best = make(0, LineBreaks::kBetweenPhrases);
  if (Fits(*best, box)) return {best};

  // Japanese and Chinese shrink a little before a phrase is broken, and words are broken only when shrinking alone
  // cannot help.
  struct Stage {
    LineBreaks breaks;
    int smallest;
  };
  std::vector<Stage> stages;
  if (wrap && BreaksByPhrase(style.language)) {
    stages.push_back({LineBreaks::kBetweenPhrases, stepsTo(std::max(minSize, fullSize * kPhraseShare))});
  }
  stages.push_back({LineBreaks::kBetweenWords, stepsTo(minSize)});
  stages.push_back({LineBreaks::kAnywhere, stepsTo(minSize)});
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const auto [breaks, smallest] = stages[i];
    int fitting = smallest;
    best = make(fitting, breaks);
    if (!Fits(*best, box)) {
      if (i + 1 < stages.size()) continue;
      return {best, true};
    }
    for (int tooLarge = i == 0 ? 0 : -1; fitting - tooLarge > 1;) {
      const int middle = (fitting + tooLarge) / 2;
      if (std::shared_ptr<const TextBlock> block = make(middle, breaks); Fits(*block, box)) {
        best = std::move(block);
        fitting = middle;
      } else {
        tooLarge = middle;
      }
    }
    return {best};
  }
  return {best, true};
}

}  // namespace tolv::engine
