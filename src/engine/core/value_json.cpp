/*
 * Reads JSON through parser events into a Value and writes a Value back as compact JSON. While
 * reading, containers not yet closed wait on a stack; a finished value goes into the innermost
 * one, or becomes the root when the stack is empty. An event that returns false ends the parse,
 * which is how the limits on depth and list length take effect. Writing walks the tree recursively
 * and appends to one string.
 */
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/value.h"

namespace tolv::engine {
namespace {

using Json = nlohmann::json;

// Builds a Value from the parser's events.
class TreeBuilder : public nlohmann::json_sax<Json> {
 public:
  explicit TreeBuilder(size_t longest_list) : longest_list_(longest_list) {}

  Value root;

  bool null() override { return Add({}); }
  bool boolean(bool flag) override { return Add(flag); }
  bool number_integer(std::int64_t number) override { return Add(number); }
  // The parser reports whole numbers without a minus sign here, and they may be too large for
  // int64. Going through text keeps all digits, as in 18446744073709551615.
  bool number_unsigned(std::uint64_t number) override { return Add(Value::FromWord(std::to_string(number))); }
  bool number_float(double number, const std::string&) override { return Add(number); }
  bool string(std::string& text) override { return Add(std::move(text)); }
  bool binary(Json::binary_t&) override { return false; }
  bool start_object(size_t) override { return Open(Value::Map()); }
  bool start_array(size_t) override { return Open(Value::List()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(std::string& name) override {
    // Adds the member with null as a placeholder, which the next Add at this level fills. A
    // repeated key makes a second member, and Find gives the first.
    open_.back().Members().emplace_back(std::move(name), Value());
    return true;
  }
  bool parse_error(size_t, const std::string&, const Json::exception&) override { return false; }

 private:
  // Trees are copied and freed recursively, so outside input must not nest without limit.
  static constexpr size_t kMaxDepth = 64;

  bool Add(Value value) {
    if (open_.empty()) {
      root = std::move(value);
    } else if (open_.back().IsMap()) {
      open_.back().Members().back().second = std::move(value);
    } else {
      // Checked before the item is added: with a limit of 2, the third item ends the parse. The
      // limit holds for each list by itself.
      if (open_.back().Items().size() >= longest_list_) return false;
      open_.back().Push(std::move(value));
    }
    return true;
  }
  bool Open(Value container) {
    open_.push_back(std::move(container));
    // The 65th open container fails. It stays on the stack, but the parse ends there and the
    // builder is thrown away.
    return open_.size() <= kMaxDepth;
  }
  bool Close() {
    Value closed = std::move(open_.back());
    // The container must leave the stack before Add, which would otherwise put it into itself
    // instead of its parent.
    open_.pop_back();
    return Add(std::move(closed));
  }

  size_t longest_list_;
  std::vector<Value> open_;
};

void WriteString(const std::string& text, std::string& out) {
  // Printable ASCII without quotes or backslashes needs no escaping and skips the library's slower
  // path. Bytes of 0x80 and above fail this test whether char is signed or not.
  const bool plain = std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; });
  if (plain) {
    out.append(1, '"').append(text).append(1, '"');
  } else {
    // Broken UTF-8 is replaced: written as it is, it would make the whole file unreadable.
    out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

void Write(const Value& value, std::string& out) {
  switch (value.GetKind()) {
    case Value::Kind::kNull: out += "null"; break;
    case Value::Kind::kBool:
    case Value::Kind::kNumber: out += value.Text(); break;
    case Value::Kind::kString: WriteString(value.Text(), out); break;
    case Value::Kind::kList:
      out += '[';
      for (const Value& item : value.Items()) {
        // The address tells the first item, which has no comma before it.
        if (&item != value.Items().data()) out += ',';
        Write(item, out);
      }
      out += ']';
      break;
    case Value::Kind::kMap:
      out += '{';
      for (const Value::Member& member : value.Members()) {
        if (&member != value.Members().data()) out += ',';
        WriteString(member.first, out);
        out += ':';
        Write(member.second, out);
      }
      out += '}';
      break;
  }
}

}  // namespace

std::optional<Value> Value::ParseJson(std::string_view text, size_t longest_list) {
  TreeBuilder builder(longest_list);
  // Broken syntax and exceeded limits both end here, and the partly built tree is dropped.
  if (!Json::sax_parse(text, &builder)) return std::nullopt;
  // The move is spelled out because a member of a local object would otherwise be copied, with the
  // whole tree below it.
  return std::move(builder.root);
}

std::string Value::ToJson() const {
  std::string out;
  Write(*this, out);
  return out;
}

}  // namespace tolv::engine
