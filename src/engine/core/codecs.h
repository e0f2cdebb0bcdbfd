/*
 * Converts between Value trees and C++ fields, with one Codec specialisation for each kind of
 * type. Containers, optionals and maps hand their items on to the codec of the item type, so
 * nested types work without further code, and a type with no specialisation goes through its own
 * Describe. Read reports a misfit to the Reader and returns normally, so that one pass can collect
 * several problems. A codec may add WriteJson, which AppendJson prefers to building a Value first.
 */
#pragma once

// The field types that descriptions know. Included by describe.h only.

namespace tolv::engine {

// Anything with a Describe.
template <class T>
struct Codec {
  static void Read(const Value& value, T& target, Reader& reader) { Described(target).Read(value, reader); }
  // Describe takes fields by mutable reference because reading and writing share it, hence the
  // cast. Writing must therefore not change the fields.
  static Value Write(const T& source) { return Described(const_cast<T&>(source)).Write(); }
  static void WriteJson(const T& source, std::string& out) { Described(const_cast<T&>(source)).WriteJson(out); }
};

// Declares the codec of a type that is no template, which lets its functions be defined in
// describe.cpp. It has no WriteJson, so the general AppendJson goes through Write.
#define TOLV_DECLARE_CODEC(Type)                                        \
  template <>                                                           \
  struct Codec<Type> {                                                  \
    static void Read(const Value& value, Type& target, Reader& reader); \
    static Value Write(const Type& source);                             \
  }

TOLV_DECLARE_CODEC(bool);
TOLV_DECLARE_CODEC(int);
TOLV_DECLARE_CODEC(std::int64_t);
TOLV_DECLARE_CODEC(float);
TOLV_DECLARE_CODEC(double);
TOLV_DECLARE_CODEC(std::string);
TOLV_DECLARE_CODEC(Value);
TOLV_DECLARE_CODEC(Vec2);   // [x, y], {x: 1, y: 2}, or one number for both
TOLV_DECLARE_CODEC(Rect);   // [left, bottom, right, top]
TOLV_DECLARE_CODEC(Color);  // as Color::Parse reads it

template <NameKind kKind>
struct Codec<CheckedName<kKind>> {
  static void Read(const Value& value, CheckedName<kKind>& target, Reader& reader) {
    Codec<std::string>::Read(value, target, reader);
    // An empty name means that nothing is named, so it is not looked up.
    if (!target.empty()) reader.CheckName(kKind, value);
  }
  static Value Write(const std::string& source) { return source; }
};

void ReadEnum(const Value& value, std::string_view words, int& target, Reader& reader);

template <class T>
requires std::is_enum_v<T>
struct Codec<T> {
  static void Read(const Value& value, T& target, Reader& reader) {
    std::string_view words;
    // EnumWords is found through the enumeration's own namespace. Without it the words stay empty
    // and ReadEnum accepts numbers only.
    if constexpr (requires { EnumWords(target); }) words = EnumWords(target);
    int number = static_cast<int>(target);
    ReadEnum(value, words, number, reader);
    target = static_cast<T>(number);
  }
  static Value Write(T source) { return static_cast<int>(source); }
};

template <class T>
struct Codec<std::optional<T>> {
  static void Read(const Value& value, std::optional<T>& target, Reader& reader) {
    target.reset();
    // The item starts from T{} and not from the earlier content, so members that the value lacks
    // get their defaults.
    if (!value.IsNull()) Codec<T>::Read(value, target.emplace(T{}), reader);
  }
  static Value Write(const std::optional<T>& source) { return source ? Codec<T>::Write(*source) : Value(); }
};

template <class T, class Range>
Value WriteList(const Range& source) {
  Value list = Value::List();
  list.Items().reserve(source.size());
  for (const T& item : source) list.Push(Codec<T>::Write(item));
  return list;
}

// Content may give a lone item in place of a list of one.
template <class T>
struct Codec<std::vector<T>> {
  static void Read(const Value& value, std::vector<T>& target, Reader& reader) {
    const bool lone = !value.IsList() && !value.IsNull();
    // Stored data was written as a list, so a lone item there is reported and the target is left
    // alone.
    if (lone && !reader.IsStrict()) return reader.Expected("a list", value);
    target.clear();
    // In content, 5 for a vector of int is read once as the item itself and gives [5].
    for (size_t i = 0; i < (lone ? 1 : value.Items().size()); ++i) {
      T item{};
      // The item is read before it is added, so one that is refused still takes its place, with
      // its default value, and later items keep their positions.
      Codec<T>::Read(lone ? value : value.Items()[i], item, reader);
      target.push_back(std::move(item));
    }
  }
  static Value Write(const std::vector<T>& source) { return WriteList<T>(source); }
  static void WriteJson(const std::vector<T>& source, std::string& out) {
    out += '[';
    for (size_t i = 0; i < source.size(); ++i) {
      if (i > 0) out += ',';
      // Goes through the overloads for each item, so numbers and nested records are appended
      // straight to the text.
      AppendJson(source[i], out);
    }
    out += ']';
  }
};

template <class T, size_t kSize>
struct Codec<std::array<T, kSize>> {
  static void Read(const Value& value, std::array<T, kSize>& target, Reader& reader) {
    const std::vector<Value>& items = value.Items();
    // Content must give exactly kSize items. Stored data may give more or fewer: of three items
    // for an array of four, the three are read and the fourth element keeps what it held.
    if (reader.IsStrict() ? items.size() != kSize : !value.IsList() && !value.IsNull()) {
      return reader.Expected("a list of " + std::to_string(kSize), value);
    }
    for (size_t i = 0; i < kSize && i < items.size(); ++i) Codec<T>::Read(items[i], target[i], reader);
  }
  static Value Write(const std::array<T, kSize>& source) { return WriteList<T>(source); }
};

// Any map from strings.
template <class T>
requires requires { typename T::mapped_type; }
struct Codec<T> {
  using Item = typename T::mapped_type;

  static void Read(const Value& value, T& target, Reader& reader) {
    if (!value.IsMap() && !value.IsNull()) return reader.Expected("a map", value);
    target.clear();
    // Indexing creates the entry, so a key stays in the map even when its item is refused.
    for (const auto& [key, item] : value.Members()) Codec<Item>::Read(item, target[key], reader);
  }
  static Value Write(const T& source) {
    Value map = Value::Map();
    for (const auto& [key, item] : source) map.Members().emplace_back(key, Codec<Item>::Write(item));
    return map;
  }
};

template <class T>
struct Codec<Ref<T>> {
  static void Read(const Value& value, Ref<T>& target, Reader& reader) {
    // Lets the reader test candidates for T without knowing T at compile time.
    const auto fits = [](Lifetime* candidate) { return dynamic_cast<T*>(candidate) != nullptr; };
    // The static_cast checks nothing, so a Resolve override must return either null or an object
    // that passed fits.
    target = static_cast<T*>(reader.Resolve(value, typeid(T), fits));
  }
  // References and wiring are written as null, since they are found by path when a scene is read.
  static Value Write(const Ref<T>&) { return {}; }
};

template <class... Args>
struct Codec<Event<Args...>> {
  // Only plain arguments can be handed on to a wired operation.
  static constexpr bool kHandsOn = (std::is_constructible_v<Value, Args> && ...) && (!std::is_pointer_v<Args> && ...);

  static void Read(const Value& value, Event<Args...>& target, Reader& reader) {
    // With arguments that cannot be handed on, the reader is told that the event has none.
    // Pointers are excluded by name because a pointer converts to bool and could pass for a Value.
    for (Reader::Wire& wire : reader.ReadWires(value, kHandsOn ? sizeof...(Args) : 0)) {
      // Handlers are added to those already there, so reading the same wiring twice would call it
      // twice.
      target.Add(wire.owner, [call = std::move(wire.call)]([[maybe_unused]] Args... args) {
        if constexpr (kHandsOn) {
          call({Value(args)...});
        } else {
          call({});
        }
      });
    }
  }
  static Value Write(const Event<Args...>&) { return {}; }
};

}  // namespace tolv::engine
