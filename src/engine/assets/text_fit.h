#pragma once

#include "engine/assets/text_block.h"

namespace tolv::engine {

// Text made to fit a box.
struct FittedText {
  std::shared_ptr<const TextBlock> block;
  bool overflows = false;  // even at the smallest size
};

// Uses the largest size from `style.size` down to `minSize` at which the text fits `box`. A side of zero is no limit.
FittedText FitText(std::string_view text, TextStyle style, Vec2 box, float minSize, bool wrap);

}  // namespace tolv::engine
