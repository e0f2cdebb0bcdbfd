#include "engine/assets/markup.h"

#include <glib.h>

#include <algorithm>
#include <charconv>

namespace tolv::engine {
namespace {

constexpr float kLargestSize = 1000;

struct NamedColor {
  std::string_view name;
  std::uint32_t rgba;
};
constexpr NamedColor kNamedColors[] = {{"black", 0x000000ff}, {"white", 0xffffffff}, {"red", 0xff0000ff},
                                       {"green", 0x008000ff}, {"blue", 0x0000ffff},  {"yellow", 0xffff00ff},
                                       {"grey", 0x808080ff},  {"orange", 0xffa500ff}};

std::optional<std::uint32_t> ParseColor(std::string_view text) {
  for (const NamedColor& color : kNamedColors) {
    if (text == color.name) return color.rgba;
  }
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  std::uint32_t value = 0;
  const char* end = text.data() + text.size();
  if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return std::nullopt;
  return text.size() == 7 ? value << 8 | 255 : value;
}

std::optional<float> ParseSize(std::string_view text) {
  float size = 0;
  const char* end = text.data() + text.size();
  if (std::from_chars(text.data(), end, size).ptr != end || !(size > 0 && size <= kLargestSize)) return std::nullopt;
  return size;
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
    } else if (const auto color = ParseColor(Argument(tag, "color="))) {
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
    if (!colors_.empty()) span.rgba = colors_.back();
    if (!sizes_.empty()) span.size = sizes_.back();
    return span;
  }

 private:
  static std::string_view Argument(std::string_view tag, std::string_view prefix) {
    if (!tag.starts_with(prefix)) return {};
    tag.remove_prefix(prefix.size());
    return tag.size() >= 2 && tag.front() == '"' && tag.back() == '"' ? tag.substr(1, tag.size() - 2) : tag;
  }

  std::vector<std::uint32_t> colors_;
  std::vector<float> sizes_;
  bool bold_ = false;
  bool italic_ = false;
};

bool BeginsCodePoint(char byte) { return (byte & 0xc0) != 0x80; }

}  // namespace

Markup Markup::Parse(std::string_view text, bool tags) {
  char* repaired = g_utf8_make_valid(text.empty() ? "" : text.data(), std::ssize(text));
  const std::string valid = repaired;
  g_free(repaired);

  Markup markup{.spans = {Span{}}};
  OpenTags open;
  for (std::size_t at = 0; at < valid.size(); ++at) {
    const std::size_t close = tags && valid[at] == '<' ? valid.find('>', at) : std::string::npos;
    if (close != std::string::npos && open.Apply(std::string_view(valid).substr(at + 1, close - at - 1))) {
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

int Markup::CodePointCount() const { return static_cast<int>(std::ranges::count_if(plain, BeginsCodePoint)); }

std::size_t Markup::ByteOffset(int code_point) const {
  for (std::size_t at = 0; at < plain.size(); ++at) {
    if (BeginsCodePoint(plain[at]) && code_point-- == 0) return at;
  }
  return plain.size();
}

}  // namespace tolv::engine
