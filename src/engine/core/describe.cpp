/*
 * Runs a type's Describe with different visitors, each doing one job: reading members by name or
 * by position, building a Value, appending JSON, or looking up a shorthand or an operation.
 * Described is the entry point that picks the visitor, and each visitor calls back into the
 * field's codec, which may come back to Described for a nested record. Misfits are added to the
 * reader's problems and reading carries on. The codecs of the plain types are at the end.
 */
#include "engine/core/describe.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>

#include "engine/core/strings.h"

namespace tolv::engine {
namespace {

// Reads a map into the described fields. It keeps references to the map and the reader, so it must
// not outlive them. A field with no member of its name is not touched.
class MemberReader : public Description {
 public:
  MemberReader(const Value& map, Reader& reader) : map_(map), reader_(reader), used_(map.Members().size()) {}

  // Meaningful only after Describe has run, since that marks the members used. If a key is given
  // twice, one search takes one of them and the other is reported.
  void ReportUnknown() {
    for (size_t i = 0; i < used_.size(); ++i) {
      const auto& [name, value] = map_.Members()[i];
      if (!used_[i]) reader_.GetProblems().Add(value.where, fmt::format("unknown field '{}'", name));
    }
  }

 private:
  void OnField(std::string_view name, void* field, const FieldCodec& codec) override {
    // Stored members come in the order of the description, so the search goes on from the last find.
    for (size_t tried = 0; tried < used_.size(); ++tried) {
      // The remainder wraps the search round. With three members and the last just found, next_ is
      // 3 and the search starts again at 0. With no members the loop does not run, so there is no
      // division by zero.
      const size_t at = (next_ + tried) % used_.size();
      const auto& [key, value] = map_.Members()[at];
      if (key != name) continue;
      used_[at] = true;
      next_ = at + 1;
      codec.read(value, field, reader_);
      return;
    }
  }

  const Value& map_;
  Reader& reader_;
  std::vector<bool> used_;
  size_t next_ = 0;
};

// Pairs list items with fields by position and ignores names. The order of a description is
// therefore part of the content format: moving a field changes what existing lists mean.
class ItemReader : public Description {
 public:
  ItemReader(const Value& list, Reader& reader) : items_(list.Items()), reader_(reader) {}
  bool UsedAll() const { return next_ == items_.size(); }

 private:
  void OnField(std::string_view, void* field, const FieldCodec& codec) override {
    // Fields beyond the end of the list keep their values.
    if (!UsedAll()) codec.read(items_[next_++], field, reader_);
  }

  const std::vector<Value>& items_;
  Reader& reader_;
  size_t next_ = 0;
};

class MemberWriter : public Description {
 public:
  Value map = Value::Map();

 private:
  void OnField(std::string_view name, void* field, const FieldCodec& codec) override {
    map.Members().emplace_back(name, codec.write(field));
  }
};

class JsonWriter : public Description {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

 private:
  // The names of fields are identifiers, so they need no escaping.
  void OnField(std::string_view name, void* field, const FieldCodec& codec) override {
    // Puts a comma before every field but the first.
    if (!std::exchange(first_, false)) out_ += ',';
    out_ += '"';
    out_.append(name).append("\":");
    codec.appendJson(field, out_);
  }

  std::string& out_;
  bool first_ = true;
};

// Overrides Shorthand alone, so fields and operations pass by without effect. If it is named more
// than once, the last name holds.
class ShorthandFinder : public Description {
 public:
  std::string found;
  void Shorthand(std::string_view name) override { found = name; }
};

// The last match holds, which is that of the most derived type.
class OperationFinder : public Description {
 public:
  OperationFinder(std::string_view name, size_t parameters) : name_(name), parameters_(parameters) {}

  bool found = false;
  std::optional<Request> request;

 private:
  Request* OnOperation(std::string_view name, size_t parameters) override {
    if (name != name_ || parameters != parameters_) return nullptr;
    found = true;
    // Null tells Offer to go no further, which is how HasOperation looks without reading
    // arguments. With a request, Offer reads the arguments and sets the call, and a later match
    // replaces it.
    return request ? &*request : nullptr;
  }

  std::string_view name_;
  size_t parameters_;
};

// Null in stored data leaves a member as it is.
bool IsLeftOut(const Value& value, const Reader& reader) { return value.IsNull() && !reader.IsStrict(); }

template <class Integer>
void ReadInteger(const Value& value, Integer& target, Reader& reader) {
  // The range is checked against the target's type: 3000000000 fits an int64_t but not an int,
  // where it is reported and the target stays as it was.
  if (const auto number = value.ToInteger(); number && std::in_range<Integer>(*number)) {
    target = static_cast<Integer>(*number);
  } else if (!IsLeftOut(value, reader)) {
    reader.Expected("a whole number", value);
  }
}

template <class Fraction>
void ReadFraction(const Value& value, Fraction& target, Reader& reader) {
  // Checked after rounding: the text that is written for the largest float is a little more than it.
  if (const auto number = value.ToDouble(); number && std::isfinite(static_cast<Fraction>(*number))) {
    target = static_cast<Fraction>(*number);
  } else if (!IsLeftOut(value, reader)) {
    reader.Expected("a number", value);
  }
}

}  // namespace

void Reader::Expected(std::string_view wanted, const Value& value) {
  // Quotes at most 60 characters of the value, so a large map does not flood the message.
  problems_.Add(value.where, fmt::format("expected {}, not {:.60}", wanted, value.ToJson()));
}

// Without a scene nothing can be found, so only an absent path passes without a problem.
Lifetime* Reader::Resolve(const Value& path, const std::type_info&, bool (*)(Lifetime*)) {
  if (!path.IsNull()) Expected("no reference outside a scene", path);
  return nullptr;
}

std::vector<Reader::Wire> Reader::ReadWires(const Value& calls, size_t) {
  if (!calls.IsNull()) Expected("no wiring outside a scene", calls);
  return {};
}

std::string_view Description::TakeName(std::string_view& names) {
  // Cuts one name off the front. From "id, times_" the first call gives "id" and leaves " times_";
  // the second finds no comma, empties the list, and gives "times" after trimming and dropping the
  // underscore.
  const size_t comma = names.find(',');
  std::string_view name = Trim(names.substr(0, comma));
  names.remove_prefix(comma == std::string_view::npos ? names.size() : comma + 1);
  if (name.ends_with('_')) name.remove_suffix(1);
  return name;
}

void Described::Read(const Value& value, Reader& reader) const {
  // A null record changes nothing and is no problem, even in content.
  if (value.IsNull()) return;
  if (value.IsMap()) {
    MemberReader members(value, reader);
    Describe(members);
    if (reader.IsStrict()) members.ReportUnknown();
  } else if (!reader.IsStrict()) {
    reader.Expected("a record", value);
  } else if (const std::string field = ShorthandField(); !field.empty()) {
    // The value is now a map, so this second call takes the branch above and goes no deeper.
    Read(Value::Map({{field, value}}), reader);
  } else if (value.IsList()) {
    ItemReader items(value, reader);
    Describe(items);
    if (!items.UsedAll()) reader.Expected("fewer values", value);
  } else {
    reader.Expected("a map of fields", value);
  }
}

Value Described::Write() const {
  MemberWriter writer;
  Describe(writer);
  // A member of a local object is not moved on return by itself, so without std::move the whole
  // tree would be copied.
  return std::move(writer.map);
}

void Described::WriteJson(std::string& out) const {
  out += '{';
  JsonWriter writer(out);
  Describe(writer);
  out += '}';
}

void AppendJson(int source, std::string& out) {
  // Single digits skip the conversion.
  if (source >= 0 && source <= 9) return out.push_back(static_cast<char>('0' + source));
  // digits10 is 9 for a 32-bit int. Two more make room for the tenth digit and the sign, so
  // -2147483648 just fits in 11. No terminator is written, hence the length from the returned
  // pointer.
  char digits[std::numeric_limits<int>::digits10 + 2];
  out.append(digits, std::to_chars(std::begin(digits), std::end(digits), source).ptr - digits);
}

void AppendJson(bool source, std::string& out) { out += source ? "true" : "false"; }

// These two make up most of a save, so they are compiled here, with the engine's optimisation.
void AppendJson(const std::vector<int>& source, std::string& out) { Codec<std::vector<int>>::WriteJson(source, out); }

void AppendJson(const std::vector<bool>& source, std::string& out) { Codec<std::vector<bool>>::WriteJson(source, out); }

std::string Described::ShorthandField() const {
  ShorthandFinder finder;
  Describe(finder);
  return finder.found;
}

std::function<void()> Described::Bind(std::string_view name, const std::vector<Value>& arguments,
                                      Reader& reader) const {
  OperationFinder finder(name, arguments.size());
  // The request only refers to the arguments and the reader, which are needed while Describe runs.
  // The resulting call holds its own copies of the values and can be kept.
  finder.request.emplace(arguments, reader, nullptr);
  Describe(finder);
  return std::move(finder.request->call);
}

bool Described::HasOperation(std::string_view name, size_t parameters) const {
  OperationFinder finder(name, parameters);
  Describe(finder);
  return finder.found;
}

void ReadEnum(const Value& value, std::string_view words, int& target, Reader& reader) {
  // Numbers are taken as they are, without a check that some word stands for them.
  if (!value.IsString() || words.empty()) return ReadInteger(value, target, reader);
  int number = 0;
  for (const std::string& word : Split(words, " ")) {
    const size_t equals = word.find('=');
    // A word's own number also moves the count for those after it: "none=-1 small large" gives -1,
    // 0 and 1. If the text after the sign is no number, the running count is used.
    if (equals != std::string::npos) number = ParseInt(word.substr(equals + 1)).value_or(number);
    if (word.substr(0, equals) == value.Text()) {
      target = number;
      return;
    }
    ++number;
  }
  reader.Expected(fmt::format("one of ({})", words), value);
}

void Codec<bool>::Read(const Value& value, bool& target, Reader& reader) {
  if (!value.IsBool() && !IsLeftOut(value, reader)) reader.Expected("true or false", value);
  // Passes the current value as the fallback.
  target = value.AsBool(target);
}
Value Codec<bool>::Write(const bool& source) { return source; }

void Codec<int>::Read(const Value& value, int& target, Reader& reader) { ReadInteger(value, target, reader); }
Value Codec<int>::Write(const int& source) { return source; }

void Codec<std::int64_t>::Read(const Value& value, std::int64_t& target, Reader& reader) {
  ReadInteger(value, target, reader);
}
Value Codec<std::int64_t>::Write(const std::int64_t& source) { return source; }

void Codec<float>::Read(const Value& value, float& target, Reader& reader) { ReadFraction(value, target, reader); }
Value Codec<float>::Write(const float& source) { return source; }

void Codec<double>::Read(const Value& value, double& target, Reader& reader) { ReadFraction(value, target, reader); }
Value Codec<double>::Write(const double& source) { return source; }

void Codec<std::string>::Read(const Value& value, std::string& target, Reader& reader) {
  // Lists and maps are refused first, as they have no single text.
  if (value.IsList() || value.IsMap()) return reader.Expected("text", value);
  if (!IsLeftOut(value, reader)) target = value.Text();
}
Value Codec<std::string>::Write(const std::string& source) { return source; }

void Codec<Value>::Read(const Value& value, Value& target, Reader&) { target = value; }
Value Codec<Value>::Write(const Value& source) { return source; }

void Codec<Vec2>::Read(const Value& value, Vec2& target, Reader& reader) {
  // Tries one number, then a pair, then named members. The members must both be there, so {x: 1}
  // alone is reported. Each coordinate is read by itself, and a bad one leaves the other to be
  // set.
  if (value.IsNumber()) {
    target = {value.AsFloat(), value.AsFloat()};
  } else if (value.Items().size() == 2) {
    ReadFraction(value.Items()[0], target.x, reader);
    ReadFraction(value.Items()[1], target.y, reader);
  } else if (value.Has("x") && value.Has("y")) {
    ReadFraction(value["x"], target.x, reader);
    ReadFraction(value["y"], target.y, reader);
  } else if (!IsLeftOut(value, reader)) {
    reader.Expected("[x, y]", value);
  }
}
Value Codec<Vec2>::Write(const Vec2& source) { return Value::Map({{"x", source.x}, {"y", source.y}}); }

void Codec<Rect>::Read(const Value& value, Rect& target, Reader& reader) {
  std::array<float, 4> edges{};
  Codec<decltype(edges)>::Read(value, edges, reader);
  // The order is left, bottom, right, top: [0, 1, 4, 3] gives a min of (0, 1) and a max of (4, 3).
  target = {{edges[0], edges[1]}, {edges[2], edges[3]}};
}
Value Codec<Rect>::Write(const Rect& source) {
  return Value::List({source.min.x, source.min.y, source.max.x, source.max.y});
}

void Codec<Color>::Read(const Value& value, Color& target, Reader& reader) {
  const std::optional<Color> color = Color::Parse(value.Text());
  // A text that is no colour leaves the target unchanged.
  if (!color) return reader.Expected("a colour such as \"#ffcc00\"", value);
  target = *color;
}
Value Codec<Color>::Write(const Color& source) {
  // Clamping keeps each channel within two hex digits. Red 1, green 0.8, blue 0 and alpha 1 become
  // 255, 204, 0 and 255, written as "#ffcc00ff".
  const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
  return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(source.r), byte(source.g), byte(source.b), byte(source.a));
}

}  // namespace tolv::engine
