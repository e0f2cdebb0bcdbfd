#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class Label;
}

namespace tolv::level {

// The labels of a help button. Frames only hold them, and the container fills those that are set.
struct ValueCountButton {
  Ref<Label> CountText;               // The player's balance.
  Ref<Object> ReduceCountLayoutRect;  // The price badge.
  Ref<Label> ReduceCountText;
  Ref<Label> ReduceValueText;  // The price.
  TOLV_RECORD(CountText, ReduceCountLayoutRect, ReduceCountText, ReduceValueText)
};

}  // namespace tolv::level
