#pragma once

// What text that one player writes and others see may hold: names and messages must look like what they are, so
// nothing in them may move, hide or restyle the text around it. The game and the host both use this one rule; it needs
// nothing but the standard library.

#include <optional>
#include <string>
#include <string_view>

namespace tolv::text {

// Control characters (C0, DEL, C1), zero-width characters, the marks, embeddings, overrides and isolates that change
// the direction of text, the line and paragraph separators, and the byte-order mark.
constexpr bool IsHiddenCharacter(char32_t c) {
  return c < 0x20 || c == 0x7f || (c >= 0x80 && c <= 0x9f) || (c >= 0x200b && c <= 0x200f) ||
         (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x2069) || c == 0xfeff;
}

// The next character of UTF-8 text at `at`, which it moves past; nothing for bytes that are not UTF-8 (overlong
// forms, surrogates and values past U+10FFFF included).
inline std::optional<char32_t> NextCharacter(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  int more = 0;
  char32_t c = 0;
  if (first < 0x80) {
    c = first;
  } else if (first >= 0xc2 && first <= 0xdf) {
    more = 1, c = first & 0x1f;
  } else if (first >= 0xe0 && first <= 0xef) {
    more = 2, c = first & 0x0f;
  } else if (first >= 0xf0 && first <= 0xf4) {
    more = 3, c = first & 0x07;
  } else {
    return std::nullopt;
  }
  if (at + more >= text.size() && more > 0) return std::nullopt;
  for (int i = 1; i <= more; ++i) {
    if ((byte(at + i) & 0xc0) != 0x80) return std::nullopt;
    c = c << 6 | (byte(at + i) & 0x3f);
  }
  const char32_t least[] = {0, 0x80, 0x800, 0x10000};
  if (c < least[more] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return std::nullopt;
  at += more + 1;
  return c;
}

// Valid UTF-8 without hidden characters; `allowed` are control characters that may stay (a message's line ends).
inline bool IsShownText(std::string_view text, std::u32string_view allowed = {}) {
  for (size_t at = 0; at < text.size();) {
    const std::optional<char32_t> c = NextCharacter(text, at);
    if (!c || (IsHiddenCharacter(*c) && allowed.find(*c) == std::u32string_view::npos)) return false;
  }
  return true;
}

// A player's name: not empty, shown as it is, and without the '|' that separates the fields of the social service's
// records.
inline bool IsShownName(std::string_view name) {
  return !name.empty() && name.find('|') == std::string_view::npos && IsShownText(name);
}

// The text without its hidden characters (but the line ends) and without bytes that are not UTF-8.
inline std::string WithoutHiddenCharacters(std::string_view text) {
  std::string kept;
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    const std::optional<char32_t> c = NextCharacter(text, at);
    if (!c) {
      ++at;
      continue;
    }
    if (!IsHiddenCharacter(*c) || *c == '\n') kept.append(text.substr(start, at - start));
  }
  return kept;
}

}  // namespace tolv::text
