#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace tolv::engine {

// Text with its <color=#rrggbb>, <b>, <i> and <size=N> tags taken out. Whatever else looks like a tag stays text.
struct Markup {
  // A stretch of `plain`, in bytes. The spans cover it without gaps.
  struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::optional<Color> color;
    std::optional<float> size;
    bool bold = false;
    bool italic = false;
  };

  // Bytes that are not UTF-8 become replacement characters. With `tags` off nothing is taken for a tag.
  static Markup Parse(std::string_view text, bool tags = true);

  std::string plain;
  std::vector<Span> spans;
};

}  // namespace tolv::engine
