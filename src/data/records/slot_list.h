#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/core/describe.h"

namespace tolv::data {

// A list with an entry for each of a fixed number of slots (every global level number, every achievement), of which a
// player uses few. It is a vector of that length in memory. A file holds the entries up to the last one that is not
// fresh, a fresh record among them as {}, which any reader of these records takes as all of its members fresh; reading
// fills up the rest, so that a record written whole, as every earlier save is, and one written short read alike. The
// game record, written after nearly every change, shrinks from some 236 KB to a few.
template <class T>
class SlotList : public std::vector<T> {
 public:
  explicit SlotList(std::size_t slots) : std::vector<T>(slots), slots_(slots) {}

  std::size_t Slots() const { return slots_; }

  // Past the last entry that a fresh list would not have.
  std::size_t UsedLength() const {
    std::size_t used = this->size();
    while (used > 0 && (*this)[used - 1] == T{}) --used;
    return used;
  }

 private:
  std::size_t slots_;
};

}  // namespace tolv::data

namespace tolv::engine {

template <class T>
struct Codec<data::SlotList<T>> {
  using List = data::SlotList<T>;
  static constexpr bool kRecord = std::is_class_v<T>;

  static void Read(const Value& value, List& target, Reader& reader) {
    Codec<std::vector<T>>::Read(value, target, reader);
    if (target.size() < target.Slots()) target.resize(target.Slots());
  }
  static Value Write(const List& source) {
    Value list = Value::List();
    const std::size_t used = source.UsedLength();
    for (std::size_t i = 0; i < used; ++i) {
      list.Push(kRecord && source[i] == T{} ? Value::Map() : Codec<T>::Write(source[i]));
    }
    return list;
  }
  static void WriteJson(const List& source, std::string& out) {
    out += '[';
    const std::size_t used = source.UsedLength();
    for (std::size_t i = 0; i < used; ++i) {
      if (i > 0) out += ',';
      if (kRecord && source[i] == T{}) {
        out += "{}";
      } else {
        AppendJson(static_cast<const T&>(source[i]), out);
      }
    }
    out += ']';
  }
};

}  // namespace tolv::engine
