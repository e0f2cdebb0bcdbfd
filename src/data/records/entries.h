#pragma once

#include <type_traits>
#include <vector>

// Checked access to the arrays of records. Their lengths come from files and their indexes from level numbers, so
// neither can be trusted: an entry that is not there reads as a fresh one and is never written.
namespace tolv::data {

template <class T>
bool HasEntry(const std::vector<T>& entries, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < entries.size();
}

template <class T>
T EntryAt(const std::vector<T>& entries, int index) {
  return HasEntry(entries, index) ? entries[index] : T{};
}

template <class T>
void SetEntry(std::vector<T>& entries, int index, const std::type_identity_t<T>& value) {
  if (HasEntry(entries, index)) entries[index] = value;
}

inline void AddToEntry(std::vector<int>& entries, int index, int amount) {
  if (HasEntry(entries, index)) entries[index] += amount;
}

}  // namespace tolv::data
