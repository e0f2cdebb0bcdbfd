/*
 * Turns a row of name and value patterns into one analytics event and passes it to the platform's
 * log. Send formats the event name first, because AddParameter falls back on it when it builds
 * each parameter. The argument types spell a chapter, a percentage or a level as text before any
 * pattern is filled in.
 */
#include "data/analytics/analytics_event.h"

#include <fmt/format.h>

#include "data/utility_data.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/scene/world.h"
#include "platform/device/analytics.h"
#include "platform/platform.h"

namespace tolv::data {
namespace {

void AddParameter(engine::Value& parameters, const AnalyticsPattern::Parameter& parameter, const std::string& event,
                  fmt::format_args arguments) {
  const std::string name = parameter.name.empty() ? event : fmt::vformat(parameter.name, arguments);
  // For event "win_3" and argument 7, an empty value repeats the parameter's name, "@_{0}" gives
  // "win_3_7" and "{0}" gives "7".
  std::string value = name;
  if (parameter.value.starts_with('@')) {
    value = event + fmt::vformat(parameter.value.substr(1), arguments);
  } else if (!parameter.value.empty()) {
    value = fmt::vformat(parameter.value, arguments);
  }
  // std::stoi throws on text that doesn't start with a number, so Send then never reaches
  // LogEvent.
  parameters.Set(name, parameter.isInteger ? engine::Value(std::stoi(value)) : engine::Value(value));
}

}  // namespace

void AnalyticsPattern::Send(fmt::format_args arguments) const {
  if (!engine::World::Exists() || !platform::Platform::Exists() || !RunState::Get().cloudInstantiated) return;
  // Only a faulty row can throw, and that must not stop the caller.
  engine::Guarded([&] {
    const std::string name = fmt::vformat(event, arguments);
    engine::Value parameters = engine::Value::Map();
    AddParameter(parameters, first, name, arguments);
    if (!second.name.empty()) AddParameter(parameters, second, name, arguments);
    platform::Platform::Get().GetAnalytics().LogEvent(name, std::move(parameters));
  });
}

namespace analytics {

ChapterName::ChapterName(EnumLevelCategory category) : Spelled{UtilityClass::GetLevelCategoryName(category)} {}

ProgressBucket::ProgressBucket(int percent) : Spelled{UtilityClass::ReturnProgressToString(percent)} {}

// Level 181 opens Tolv9 and is reported as 1, level 205 as 25.
ReportedLevel::ReportedLevel(int level)
    : Spelled{std::to_string(FindChapter(EnumLevelCategory::Tolv9)->NumberOf(level))} {}

AchievementName::AchievementName(int id) : Spelled{UtilityData::AchievementsNames(id)} {}

}  // namespace analytics

std::string UtilityClass::GetLevelCategoryName(EnumLevelCategory category) {
  return engine::ToUpper(engine::ReplaceAll(GetLevelCategoryProperName(category), " ", "_"));
}

std::string UtilityClass::ReturnProgressToString(int progress) {
  // The third has always been spelled with a hyphen.
  constexpr const char* kBuckets[] = {"1_10%",  "11_20%", "21-30%", "31_40%", "41_50%",
                                      "51_60%", "61_70%", "71_80%", "81_90%", "91_100%"};
  // 45 gives 44 / 10 = 4, "41_50%". 0 shares the first bucket, as -1 / 10 truncates to 0. Values
  // below 0 or above 90 take the last entry, which keeps the index in range.
  return kBuckets[progress < 0 || progress > 90 ? 9 : (progress - 1) / 10];
}

}  // namespace tolv::data
