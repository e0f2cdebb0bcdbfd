/*
 * Keeps a document as a tree in which each scalar is a kind plus its text, and turns that text
 * into a number only when one is asked for. Constructors and FromWord settle the kind; the To and
 * As functions read the text again and fall back when it does not fit. Lists and maps hold their
 * children by value, so copying a node copies everything below it. Members are searched in order
 * from the front.
 */
#include "engine/core/value.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/strings.h"

namespace tolv::engine {
namespace {

// The shortest text that reads back as the same number, marked as fractional. JSON has no infinities.
template <class Number>
std::string FractionText(Number number) {
  std::string text = fmt::format("{}", std::isfinite(number) ? number : Number{0});
  // A float of 3 formats as "3" and becomes "3.0", so its text still shows that it was fractional.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

// Accepts "inf" and "nan" for a double, so a caller that must not have them checks for itself.
template <class Number>
std::optional<Number> ReadWhole(const std::string& text) {
  Number number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return number;
}

}  // namespace

void Problems::Add(const Location& where, std::string_view message) {
  std::string line =
      where.file.empty() ? std::string(message) : fmt::format("{}:{}: {}", where.file, where.line, message);
  // A faulty template is met once for each use.
  if (std::ranges::find(lines_, line) == lines_.end()) lines_.push_back(std::move(line));
}

std::string Problems::Text() const { return Join(lines_, "\n"); }

Value::Value() = default;
Value::Value(bool flag) : kind_(Kind::kBool), text_(flag ? "true" : "false") {}
Value::Value(int number) : Value(std::int64_t{number}) {}
Value::Value(std::int64_t number) : kind_(Kind::kNumber), text_(std::to_string(number)) {}
Value::Value(float number) : kind_(Kind::kNumber), text_(FractionText(number)) {}
Value::Value(double number) : kind_(Kind::kNumber), text_(FractionText(number)) {}
Value::Value(std::string text) : kind_(Kind::kString), text_(std::move(text)) {}
Value::Value(std::string_view text) : Value(std::string(text)) {}
// Without this constructor a string literal would become a bool, because the built-in pointer
// conversion wins over those to the string classes.
Value::Value(const char* text) : Value(std::string(text)) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

Value Value::List(std::vector<Value> items) {
  Value list;
  list.kind_ = Kind::kList;
  list.items_ = std::move(items);
  return list;
}

Value Value::Map(std::initializer_list<Member> members) {
  Value map;
  map.kind_ = Kind::kMap;
  map.members_ = members;
  return map;
}

// Only the kind changes, never the text: "007" becomes a number that still reads "007". "inf",
// "0x10" and "+5" stay strings, the last two because from_chars does not read them whole.
Value Value::FromWord(std::string word) {
  Value value(std::move(word));
  if (value.text_ == "true" || value.text_ == "false") {
    value.kind_ = Kind::kBool;
  } else if (const auto number = ReadWhole<double>(value.text_); number && std::isfinite(*number)) {
    value.kind_ = Kind::kNumber;
  }
  return value;
}

std::optional<double> Value::ToDouble() const { return IsNumber() ? ReadWhole<double>(text_) : std::nullopt; }

std::optional<std::int64_t> Value::ToInteger() const {
  if (!IsNumber()) return std::nullopt;
  // Whole numbers are read directly first, since a double would round large ones. The second way
  // is for texts such as "1e3" or "1000.0", and its limit of 9e15 stays below 2^53, up to which
  // doubles hold every whole number.
  if (const auto whole = ReadWhole<std::int64_t>(text_)) return whole;
  const auto number = ToDouble();
  if (!number || *number != std::floor(*number) || std::abs(*number) > 9e15) return std::nullopt;
  return static_cast<std::int64_t>(*number);
}

int Value::AsInt(int fallback) const {
  const auto number = ToInteger();
  // 2.5 and 3000000000 both give the fallback; nothing is rounded or cut.
  return number && std::in_range<int>(*number) ? static_cast<int>(*number) : fallback;
}

// A map counts as one item. Null has no items, so its empty list is given.
std::vector<Value> Value::AsList() const { return IsList() || IsNull() ? items_ : std::vector<Value>{*this}; }

Value& Value::Push(Value item) {
  // Only null changes its kind, so call this on a list or null. The reference given back holds
  // until the next item is added.
  if (IsNull()) kind_ = Kind::kList;
  return items_.emplace_back(std::move(item));
}

const Value* Value::Find(std::string_view key) const {
  for (const auto& [name, value] : members_) {
    if (name == key) return &value;
  }
  return nullptr;
}

Value* Value::Find(std::string_view key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

const Value& Value::operator[](std::string_view key) const {
  // One shared null stands for every absent member, so a chain such as doc["a"]["b"] can be read
  // without checks.
  static const Value kAbsent;
  const Value* found = Find(key);
  return found ? *found : kAbsent;
}

Value& Value::At(std::string_view key) {
  if (IsNull()) kind_ = Kind::kMap;
  Value* found = Find(key);
  // A member that exists is given in its place, so Set keeps its position and adds no second one.
  return found ? *found : members_.emplace_back(key, Value()).second;
}

Value Value::Take(std::string_view key) {
  const auto found = std::ranges::find(members_, key, &Member::first);
  if (found == members_.end()) return {};
  // Moved out before the erase, which destroys or overwrites the member.
  Value taken = std::move(found->second);
  members_.erase(found);
  return taken;
}

Value& Value::Locate(const Location& place) {
  if (where.file.empty()) where = place;
  for (Value& item : items_) item.Locate(where);
  for (Member& member : members_) member.second.Locate(where);
  return *this;
}

}  // namespace tolv::engine
