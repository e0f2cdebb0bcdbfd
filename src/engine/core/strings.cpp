/*
 * Works on plain text without regard to locale: it trims, splits, joins, replaces, changes case,
 * reads numbers, counts UTF-8 characters and names types. The functions share no state, and those
 * that return a string_view give a piece of the caller's own text, which must outlive it.
 */
#include "engine/core/strings.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tolv::engine {
namespace {

// The whole text must be used up, so "12x", " 12" and an empty text give nothing. from_chars also
// reads "inf" and "nan" as floats, which the finite check turns away.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
  Number number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc{} || stop != end || !std::isfinite(number)) return std::nullopt;
  return number;
}

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character.
bool StartsCodePoint(char byte) { return (static_cast<unsigned char>(byte) & 0xc0) != 0x80; }

}  // namespace

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator would be found at 0 for ever, so it leaves the text in one piece.
  for (size_t at; !separator.empty() && (at = text.find(separator)) != std::string_view::npos;) {
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string text;
  for (const std::string& piece : pieces) {
    // Compares addresses, not contents, so that a later piece equal to the first still gets its
    // separator.
    if (&piece != pieces.data()) text += separator;
    text += piece;
  }
  return text;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search goes on behind the inserted text, so replacing "a" by "aa" ends.
  for (size_t at = 0; !from.empty() && (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string ToLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string ToUpper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseWhole<float>(text); }

int CountCodePoints(std::string_view utf8) { return static_cast<int>(std::ranges::count_if(utf8, StartsCodePoint)); }

std::string_view FirstCodePoints(std::string_view utf8, int count) {
  for (size_t at = 0; at < utf8.size(); ++at) {
    // Cuts before the first character too many: of "añb" with a count of 2, the cut falls at byte
    // 3, after the two bytes of "ñ". A count of zero or less gives an empty text.
    if (StartsCodePoint(utf8[at]) && count-- <= 0) return utf8.substr(0, at);
  }
  return utf8;
}

std::string TypeName(const std::type_info& type) {
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
  const std::string name = demangled ? demangled : type.name();
  std::free(demangled);
  // Without a ':' rfind gives npos, and npos + 1 is 0, which keeps the whole name.
  return name.substr(name.rfind(':') + 1);
}

}  // namespace tolv::engine
