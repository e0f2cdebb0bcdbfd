#pragma once

#include <map>
#include <string>
#include <vector>

namespace tolv::level {
class BaseLevelManager;
}

namespace tolv::playtest {

// What a level draws and has armed, whatever room or close-up is open: each thing of its rooms and close-ups, shown or
// hidden, its pictures, whether it takes a tap or a drop; each step's arming; what the close-ups' triggers do; the bag,
// the task and the bar. A level that is reopened must stand as it stood when it was dropped.
using Standing = std::map<std::string, std::string>;

Standing StandingOf(const level::BaseLevelManager& hub);

// The things that a level opens with as they were first laid out, whatever they were when it was dropped: the props
// of the drawers and doors that are open now, which open and shut as often as the player likes and are shut when the
// level opens.
std::vector<std::string> ShutOnOpening(const level::BaseLevelManager& hub);

// A line for each thing that differs, "what: before -> after", at most `most` of them, leaving out what lies below
// any of `shut`.
std::vector<std::string> Differences(const Standing& before, const Standing& after,
                                     const std::vector<std::string>& shut = {}, size_t most = 12);

}  // namespace tolv::playtest
