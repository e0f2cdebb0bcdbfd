/*
 * Turns the text fields of a request into checked values for the handlers. A value that fails its
 * check leaves as a Refusal with status 400, which Router::Serve makes the reply, so handlers need
 * no error path of their own. Both number readers share one strict parser.
 */
#include "host/http/message.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/shown_text.h"

namespace tolv::host {
namespace {

template <class T>
std::optional<T> Parse(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12x", " 12", "+5", an empty text and a value too large for
  // T all give nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Stored text is sent back inside JSON, so what cannot be written as JSON must not get in.
bool IsUtf8(const std::string& text) {
  try {
    // dump() throws type_error on bytes that are not valid UTF-8; the text it makes is dropped.
    nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

}  // namespace

std::optional<std::int64_t> ParseInteger(std::string_view text) { return Parse<std::int64_t>(text); }

std::string Request::Text(std::string_view field, size_t longest) const {
  const auto found = fields.find(field);
  if (found == fields.end()) return "";
  const std::string& text = found->second;
  if (text.size() > longest || !text::IsShownText(text) || !IsUtf8(text)) {
    throw Refusal(Status::kBadRequest,
                  fmt::format("'{}' must be one line of at most {} bytes, without control, zero-width or direction "
                              "characters",
                              field, longest));
  }
  return text;
}

std::int64_t Request::Integer(std::string_view field, std::int64_t least, std::int64_t most,
                              std::optional<std::int64_t> if_absent) const {
  const auto found = fields.find(field);
  // The default stands in for an absent field, not for a malformed one, and must lie in the range
  // too.
  const auto value = found == fields.end() ? if_absent : ParseInteger(found->second);
  if (!value || *value < least || *value > most) {
    throw Refusal(Status::kBadRequest, fmt::format("'{}' must be a whole number from {} to {}", field, least, most));
  }
  return *value;
}

double Request::Number(std::string_view field) const {
  const auto found = fields.find(field);
  const auto value = found == fields.end() ? std::nullopt : Parse<double>(found->second);
  // from_chars reads "inf" and "nan" as doubles, hence the test for finite.
  if (!value || !std::isfinite(*value)) throw Refusal(Status::kBadRequest, fmt::format("'{}' must be a number", field));
  return *value;
}

}  // namespace tolv::host
