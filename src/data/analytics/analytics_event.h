#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

#include "data/chapters.h"

namespace tolv::data {

// An event's name and its one or two parameters, as patterns in which {0}, {1}... stand for the caller's arguments.
struct AnalyticsPattern {
  struct Parameter {
    std::string_view name = {};   // Empty: named like the event.
    std::string_view value = {};  // Empty: the parameter's own name. A leading @ is the event's name.
    bool isInteger = false;
  };

  std::string_view event;
  Parameter first = {};
  Parameter second = {};  // Sent only if it has a name.

  // Does nothing until the online services are ready, and never fails.
  void Send(fmt::format_args arguments) const;
};

// Arguments that are spelled in a way of their own. Each converts from what callers have at hand.
namespace analytics {

struct Spelled {
  std::string text;
};
struct ChapterName : Spelled {
  ChapterName(EnumLevelCategory category);
};
struct ProgressBucket : Spelled {
  ProgressBucket(int percent);
};
// The out-of-moves reports count levels from the ninth chapter on.
struct ReportedLevel : Spelled {
  ReportedLevel(int level);
};
struct AchievementName : Spelled {
  AchievementName(int id);
};
// A level's name, a count... whether the caller holds it as text or as a number.
struct Text : Spelled {
  Text(std::string value) : Spelled{std::move(value)} {}
  Text(std::string_view value) : Text(std::string(value)) {}
  Text(const char* value) : Text(std::string(value)) {}
  Text(int value) : Text(std::to_string(value)) {}
};

inline const std::string& Spell(const Spelled& argument) { return argument.text; }
inline const int& Spell(const int& argument) { return argument; }

}  // namespace analytics

// A row of the event table, called like a function to send its event.
template <class... Arguments>
struct AnalyticsEvent {
  constexpr AnalyticsEvent(std::string_view event, AnalyticsPattern::Parameter first = {},
                           AnalyticsPattern::Parameter second = {})
      : pattern{event, first, second} {}

  void operator()(const Arguments&... arguments) const {
    pattern.Send(fmt::make_format_args(analytics::Spell(arguments)...));
  }

  AnalyticsPattern pattern;
};

// Two rows under one name, told apart by their arguments.
template <class First, class Second>
struct AnalyticsOverloads : First, Second {
  using First::operator();
  using Second::operator();
};

namespace UtilityClass {

// The chapter's title as event names carry it: in capitals, with underscores. Empty outside the enumeration's range.
std::string GetLevelCategoryName(EnumLevelCategory category);
std::string ReturnProgressToString(int progress);

}  // namespace UtilityClass
}  // namespace tolv::data
