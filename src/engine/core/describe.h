#pragma once

// One description a type. A type lists its fields and operations once, in a member `Describe(Description&)`; scene
// loading, wiring by name and JSON all go through that list.
//
//   struct Score {
//     int id = -1;
//     std::vector<float> times;
//     TOLV_RECORD(id, times)
//   };

#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/geometry.h"
#include "engine/core/value.h"

namespace tolv::engine {

// Names of things outside the scene, which are checked when it loads.
enum class NameKind { kPicture, kSound, kTextKey, kTemplate };

template <NameKind kKind>
struct CheckedName : std::string {
  using std::string::string;
  CheckedName(std::string name) : std::string(std::move(name)) {}
};
using PictureName = CheckedName<NameKind::kPicture>;
using SoundName = CheckedName<NameKind::kSound>;
using TextKey = CheckedName<NameKind::kTextKey>;
using TemplateName = CheckedName<NameKind::kTemplate>;

// The setting in which values are read. This one knows no scene; the scene loader's adds references and wiring.
class Reader {
 public:
  // Content is strict. Stored data is not, so that older and newer files load: unknown members are passed over.
  enum class Mode { kContent, kStored };
  // An operation that an event calls, with the event's own arguments.
  struct Wire {
    Owner owner;
    std::function<void(const std::vector<Value>&)> call;
  };

  Reader(Problems& problems, Mode mode) : problems_(problems), mode_(mode) {}
  virtual ~Reader() = default;

  bool IsStrict() const { return mode_ == Mode::kContent; }
  Problems& GetProblems() { return problems_; }
  // Reports that `value` is not what was `wanted` ("a number").
  void Expected(std::string_view wanted, const Value& value);

  virtual void CheckName(NameKind, const Value&) {}
  // The object at a path, or its first component that `fits`.
  virtual Lifetime* Resolve(const Value& path, const std::type_info& type, bool (*fits)(Lifetime*));
  virtual std::vector<Wire> ReadWires(const Value& calls, size_t eventArguments);

 private:
  Problems& problems_;
  Mode mode_;
};

// How one type is read and written. Specialise it for a type that is neither built in here nor described.
template <class T>
struct Codec;

// The same text as Codec<T>::Write(source).ToJson(), without building the tree: large records are saved very often.
template <class T>
void AppendJson(const T& source, std::string& out);
void AppendJson(int source, std::string& out);
void AppendJson(bool source, std::string& out);
void AppendJson(const std::vector<int>& source, std::string& out);
void AppendJson(const std::vector<bool>& source, std::string& out);

// What a type's Describe talks to.
class Description {
 public:
  struct FieldCodec {
    void (*read)(const Value&, void* field, Reader&);
    Value (*write)(const void* field);
    void (*appendJson)(const void* field, std::string& out);
  };

  virtual ~Description() = default;

  template <class T>
  void Field(std::string_view name, T& field) {
    static constexpr FieldCodec kCodec{
        [](const Value& value, void* target, Reader& reader) {
          Codec<T>::Read(value, *static_cast<T*>(target), reader);
        },
        [](const void* source) { return Codec<T>::Write(*static_cast<const T*>(source)); },
        [](const void* source, std::string& out) { AppendJson(*static_cast<const T*>(source), out); }};
    OnField(name, &field, kCodec);
  }

  // `names` is separated by commas. A trailing underscore is no part of a name, so private members can be listed.
  template <class... T>
  void Fields(std::string_view names, T&... fields) {
    (Field(TakeName(names), fields), ...);
  }

  // Names the field that a lone value stands for: `Image: kit/ui/panel`.
  virtual void Shorthand(std::string_view) {}

  // An operation that scenes may wire. Overloads may share a name if they differ in their number of parameters.
  template <class Self, class Class, class Result, class... Args>
  void Operation(std::string_view name, Self* self, Result (Class::*method)(Args...)) {
    Class* object = self;
    Offer<Args...>(name, [object, method](auto&... args) { (object->*method)(args...); });
  }
  template <class Lambda>
  void Operation(std::string_view name, Lambda lambda) {
    OfferLambda(name, lambda, &Lambda::operator());
  }

 protected:
  // Someone's wish to call an operation with constant arguments.
  struct Request {
    const std::vector<Value>& arguments;
    Reader& reader;
    std::function<void()> call;
  };

  virtual void OnField(std::string_view, void*, const FieldCodec&) {}
  virtual Request* OnOperation(std::string_view, size_t) { return nullptr; }

 private:
  static std::string_view TakeName(std::string_view& names);

  template <class Lambda, class Result, class... Args>
  void OfferLambda(std::string_view name, const Lambda& lambda, Result (Lambda::*)(Args...) const) {
    Offer<Args...>(name, lambda);
  }

  template <class... Args, class Function>
  void Offer(std::string_view name, const Function& function) {
    Request* request = OnOperation(name, sizeof...(Args));
    if (!request) return;
    std::tuple<Stored<Args>...> values;
    [[maybe_unused]] const Value* next = request->arguments.data();
    std::apply([&](auto&... value) { (ReadArgument(*next++, value, request->reader), ...); }, values);
    request->call = [function, values]() mutable { std::apply(function, values); };
  }

  // A pointer parameter is kept as a handle until the call, and a view as a string.
  template <class T, class Plain = std::decay_t<T>>
  using Stored = std::conditional_t<std::is_pointer_v<Plain>, Ref<std::remove_pointer_t<Plain>>,
                                    std::conditional_t<std::is_same_v<Plain, std::string_view>, std::string, Plain>>;

  template <class T>
  static void ReadArgument(const Value& value, T& argument, Reader& reader) {
    Codec<T>::Read(value, argument, reader);
  }
};

// Something with a Describe, its type erased.
class Described {
 public:
  template <class T>
  requires(!std::is_same_v<std::remove_const_t<T>, Described>) Described(T& target)
      : target_(&target), describe_([](void* self, Description& d) { static_cast<T*>(self)->Describe(d); }) {}

  void Describe(Description& d) const { describe_(target_, d); }
  // Members that `value` lacks keep what they hold. Content may also give the shorthand field alone or, if there is
  // none, a list of the fields in order.
  void Read(const Value& value, Reader& reader) const;
  Value Write() const;
  void WriteJson(std::string& out) const;
  // Empty if there is none.
  std::string ShorthandField() const;
  // The operation with its arguments read and bound; empty if none has this name and number of parameters.
  std::function<void()> Bind(std::string_view name, const std::vector<Value>& arguments, Reader& reader) const;
  bool HasOperation(std::string_view name, size_t parameters) const;

 private:
  void* target_;
  void (*describe_)(void*, Description&);
};

}  // namespace tolv::engine

#include "engine/core/codecs.h"

namespace tolv::engine {

template <class T>
void AppendJson(const T& source, std::string& out) {
  if constexpr (requires { Codec<T>::WriteJson(source, out); }) {
    Codec<T>::WriteJson(source, out);
  } else {
    out += Codec<T>::Write(source).ToJson();
  }
}

template <class T>
Value ToValue(const T& source) {
  return Codec<T>::Write(source);
}

// Reads content that holds no scene references.
template <class T>
void FromValue(const Value& value, T& target, Problems& problems) {
  Reader reader(problems, Reader::Mode::kContent);
  Codec<T>::Read(value, target, reader);
}

// Compact, in the order of the description, enumerations as numbers.
template <class T>
std::string ToJson(const T& record) {
  std::string json;
  AppendJson(record, json);
  return json;
}

// No list of stored data may be longer: the longest that the game keeps has 10,000 entries, and a longer one is damage
// that would cost time and memory out of all proportion.
inline constexpr size_t kLongestStoredList = 1 << 16;

// Missing members keep what they hold and unknown ones are passed over. Text that is not JSON of this shape, or that
// holds a list longer than kLongestStoredList, leaves the record as it was.
template <class T>
[[nodiscard]] bool FromJson(std::string_view json, T& record) {
  const std::optional<Value> value = Value::ParseJson(json, kLongestStoredList);
  if (!value || value->IsNull()) return false;
  Problems problems;
  Reader reader(problems, Reader::Mode::kStored);
  T copy = record;
  Codec<T>::Read(*value, copy, reader);
  if (problems.IsEmpty()) record = std::move(copy);
  return problems.IsEmpty();
}

}  // namespace tolv::engine

// Inside a struct: describes it as these fields. A template, so that handles in it may be to incomplete types.
#define TOLV_RECORD(...)                 \
  template <class Describer>             \
  void Describe(Describer& d) {          \
    d.Fields(#__VA_ARGS__, __VA_ARGS__); \
  }

// Inside a Describe whose parameter is `d`.
#define TOLV_FIELDS(...) d.Fields(#__VA_ARGS__, __VA_ARGS__)
// Up to 64 member functions that are neither overloaded nor const; list others with d.Operation(name, lambda).
#define TOLV_OPERATIONS(...) TOLV_EXPAND(TOLV_OPERATION_LIST(__VA_ARGS__)) static_assert(true)

// After an enumeration, at namespace scope: the words that content uses for its values 0, 1, 2... A word may give its
// own number ("none=-1 small large").
#define TOLV_ENUM_WORDS(Type, words) \
  [[maybe_unused]] constexpr std::string_view EnumWords(Type) { return words; }

#define TOLV_OPERATION_LIST(name, ...)                                    \
  d.Operation(#name, this, &std::remove_pointer_t<decltype(this)>::name); \
  __VA_OPT__(TOLV_OPERATION_AGAIN TOLV_PARENTHESES(__VA_ARGS__))
#define TOLV_OPERATION_AGAIN() TOLV_OPERATION_LIST
#define TOLV_PARENTHESES ()
#define TOLV_EXPAND(...) TOLV_EXPAND16(TOLV_EXPAND16(TOLV_EXPAND16(TOLV_EXPAND16(__VA_ARGS__))))
#define TOLV_EXPAND16(...) TOLV_EXPAND4(TOLV_EXPAND4(TOLV_EXPAND4(TOLV_EXPAND4(__VA_ARGS__))))
#define TOLV_EXPAND4(...) TOLV_EXPAND1(TOLV_EXPAND1(TOLV_EXPAND1(TOLV_EXPAND1(__VA_ARGS__))))
#define TOLV_EXPAND1(...) __VA_ARGS__
