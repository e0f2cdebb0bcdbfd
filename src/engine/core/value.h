#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolv::engine {

// Where a value was written.
struct Location {
  std::string_view file;  // Interned: valid for as long as the program runs.
  int line = 0;
};

// What is wrong with a document, one "file:line: message" an entry.
class Problems {
 public:
  void Add(const Location& where, std::string_view message);
  bool IsEmpty() const { return lines_.empty(); }
  const std::vector<std::string>& Lines() const { return lines_; }
  std::string Text() const;

 private:
  std::vector<std::string> lines_;
};

// A JSON or YAML tree. Maps keep their order. Reading what is not there gives null, an empty range or the fallback.
class Value {
 public:
  enum class Kind : std::uint8_t { kNull, kBool, kNumber, kString, kList, kMap };
  using Member = std::pair<std::string, Value>;

  Value();
  Value(bool flag);
  Value(int number);
  Value(std::int64_t number);
  Value(float number);
  Value(double number);
  Value(std::string text);
  Value(std::string_view text);
  Value(const char* text);
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  ~Value();

  static Value List(std::vector<Value> items = {});
  static Value Map(std::initializer_list<Member> members = {});
  // What an unquoted YAML word stands for: a switch, a number or a string.
  static Value FromWord(std::string word);

  // Fails at a list of more than `longest_list` items, before it is built whole.
  static std::optional<Value> ParseJson(std::string_view text,
                                        size_t longest_list = std::numeric_limits<size_t>::max());
  // On failure adds to `problems` and gives null.
  static Value ParseYaml(std::string_view text, std::string_view file, Problems& problems);
  // Compact: no white space.
  std::string ToJson() const;

  Kind GetKind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::kNull; }
  bool IsBool() const { return kind_ == Kind::kBool; }
  bool IsNumber() const { return kind_ == Kind::kNumber; }
  bool IsString() const { return kind_ == Kind::kString; }
  bool IsList() const { return kind_ == Kind::kList; }
  bool IsMap() const { return kind_ == Kind::kMap; }
  bool IsScalar() const { return IsBool() || IsNumber() || IsString(); }

  // A scalar as it was written ("007" stays "007"); empty for anything else.
  const std::string& Text() const { return text_; }
  bool AsBool(bool fallback = false) const { return IsBool() ? text_ == "true" : fallback; }
  int AsInt(int fallback = 0) const;
  float AsFloat(float fallback = 0) const { return static_cast<float>(ToDouble().value_or(fallback)); }
  std::optional<std::int64_t> ToInteger() const;
  std::optional<double> ToDouble() const;

  const std::vector<Value>& Items() const { return items_; }
  std::vector<Value>& Items() { return items_; }
  // A list's items, nothing for null, and anything else as the only item.
  std::vector<Value> AsList() const;
  // Turns null into a list.
  Value& Push(Value item);

  const std::vector<Member>& Members() const { return members_; }
  std::vector<Member>& Members() { return members_; }
  const Value* Find(std::string_view key) const;
  Value* Find(std::string_view key);
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  const Value& operator[](std::string_view key) const;
  // The member, added as null if it is absent. Turns null into a map. Adding moves the other members.
  Value& At(std::string_view key);
  Value& Set(std::string_view key, Value value) { return At(key) = std::move(value); }
  // Removes a member and gives it; null if it was absent.
  Value Take(std::string_view key);

  // Gives `place` to every part of the tree that has no location, so that a fault in generated data names its source.
  Value& Locate(const Location& place);

  Location where;

 private:
  Kind kind_ = Kind::kNull;
  std::string text_;
  std::vector<Value> items_;
  std::vector<Member> members_;
};

}  // namespace tolv::engine
