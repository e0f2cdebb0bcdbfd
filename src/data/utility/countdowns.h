#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/records/time_records.h"
#include "engine/core/lifetime.h"

// What is left of the 24 hours after a stored date. One that has passed, or was never set, leaves 0.
namespace tolv::data::UtilityClass {

// On the device's clock.
int CalculateTimeLeftRetSeconds(const DailyTimer& start);
int CalculateTimeLeftRetSeconds(const TolvTimeSpan& start);
std::string CalculateTimeLeft(const LifeLeft& start);
// On the server's clock; 0 if the server does not answer.
void CalculateTimeLeftRetSecondsCallBack(const TolvTimeSpan& start, engine::Owner owner,
                                         std::function<void(int)> callback);

void SetTimerForDailyPuzzle();
// Whether `version` is a number above that of the player's daily puzzle list.
bool CheckPuzzleUpdate(std::string_view version);

}  // namespace tolv::data::UtilityClass
