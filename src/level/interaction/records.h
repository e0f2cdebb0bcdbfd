#pragma once

// For the lists of scene records that have a `UniqueID` and a `Name`.

#include <algorithm>

#include "engine/engine.h"

namespace tolv::level {

template <class Record>
Record* FindById(std::vector<Record>& records, int id) {
  const auto found = std::ranges::find(records, id, &Record::UniqueID);
  return found == records.end() ? nullptr : &*found;
}

template <class Record>
Record* FindByName(std::vector<Record>& records, std::string_view name) {
  const auto found = std::ranges::find(records, name, &Record::Name);
  return found == records.end() ? nullptr : &*found;
}

// Gives each record that has no id its place in the list, and reports ids that are used twice.
template <class Record>
void NumberRecords(std::vector<Record>& records, std::string_view what, const Location& where, Problems& problems) {
  for (size_t i = 0; i < records.size(); ++i) {
    Record& record = records[i];
    if (record.UniqueID == -1) record.UniqueID = static_cast<int>(i);
    if (const Record* first = FindById(records, record.UniqueID); first != &record) {
      problems.Add(where, fmt::format("the {} '{}' and '{}' both have the id {}", what, first->Name, record.Name,
                                      record.UniqueID));
    }
  }
}

}  // namespace tolv::level
