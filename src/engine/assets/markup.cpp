/*
 * Turns tagged text into plain UTF-8 plus styled byte ranges over it. Markup::Parse repairs the
 * bytes, then walks them once. OpenTags holds the styles in force: a tag it accepts starts a new
 * span, while other bytes join the text and lengthen the last span.
 */
#include "engine/assets/markup.h"

#include <glib.h>

#include "engine/core/strings.h"

namespace tolv::engine {
namespace {

constexpr float kLargestSize = 1000;

std::optional<float> ParseSize(std::string_view text) {
  const std::optional<float> size = ParseFloat(text);
  // An empty optional compares less than any number, so text that does not parse is turned down
  // here together with zero, negative and NaN sizes.
  return size > 0 && size <= kLargestSize ? size : std::nullopt;
}

// The tags that are open at a place in the text.
class OpenTags {
 public:
  // Returns false for what is not one of our tags.
  bool Apply(std::string_view tag) {
    if (tag == "b" || tag == "/b") {
      bold_ = tag == "b";
    } else if (tag == "i" || tag == "/i") {
      italic_ = tag == "i";
    } else if (tag == "/color") {
      if (!colors_.empty()) colors_.pop_back();
    } else if (tag == "/size") {
      if (!sizes_.empty()) sizes_.pop_back();
    } else if (const auto color = Color::Parse(Argument(tag, "color="))) {
      colors_.push_back(*color);
    } else if (const auto size = ParseSize(Argument(tag, "size="))) {
      sizes_.push_back(*size);
    } else {
      return false;
    }
    return true;
  }

  Markup::Span SpanFrom(std::size_t begin) const {
    Markup::Span span{.begin = begin, .end = begin, .bold = bold_, .italic = italic_};
    if (!colors_.empty()) span.color = colors_.back();
    if (!sizes_.empty()) span.size = sizes_.back();
    return span;
  }

 private:
  static std::string_view Argument(std::string_view tag, std::string_view prefix) {
    if (!tag.starts_with(prefix)) return {};
    tag.remove_prefix(prefix.size());
    return tag.size() >= 2 && tag.front() == '"' && tag.back() == '"' ? tag.substr(1, tag.size() - 2) : tag;
  }

  std::vector<Color> colors_;
  std::vector<float> sizes_;
  bool bold_ = false;
  bool italic_ = false;
};

}  // namespace

Markup Markup::Parse(std::string_view text, bool tags) {
  // The repaired copy is a new allocation, released below. Offsets count in it and not in the
  // argument, since a replacement character can be longer than the byte it replaces.
  char* repaired = g_utf8_make_valid(text.empty() ? "" : text.data(), std::ssize(text));
  const std::string valid = repaired;
  g_free(repaired);

  Markup markup{.spans = {Span{}}};
  OpenTags open;
  for (std::size_t at = 0; at < valid.size(); ++at) {
    const std::size_t close = tags && valid[at] == '<' ? valid.find('>', at) : std::string::npos;
    if (close != std::string::npos && open.Apply(std::string_view(valid).substr(at + 1, close - at - 1))) {
      // The new span begins where the text so far ends, which keeps the spans free of gaps.
      // Neighbouring tags leave empty spans behind, erased after the loop.
      markup.spans.push_back(open.SpanFrom(markup.plain.size()));
      at = close;
    } else {
      markup.plain += valid[at];
      ++markup.spans.back().end;
    }
  }
  std::erase_if(markup.spans, [](const Span& span) { return span.begin == span.end; });
  return markup;
}

}  // namespace tolv::engine
