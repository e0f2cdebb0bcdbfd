#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolv::engine {

// Text with its <color=#rrggbb>, <b>, <i> and <size=N> tags taken out. Whatever else looks like a tag stays text.
struct Markup {
  // A stretch of `plain`, in bytes. The spans cover it without gaps.
  struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::optional<std::uint32_t> rgba;
    std::optional<float> size;
    bool bold = false;
    bool italic = false;
  };

  // Bytes that are not UTF-8 become replacement characters. With `tags` off nothing is taken for a tag.
  static Markup Parse(std::string_view text, bool tags = true);

  int CodePointCount() const;
  // Where the code point with this index begins, or the end of `plain` if there is none.
  std::size_t ByteOffset(int code_point) const;

  std::string plain;
  std::vector<Span> spans;
};

}  // namespace tolv::engine
