#pragma once

#include <filesystem>
#include <functional>

#include "playtest/driver.h"

namespace tolv::playtest {

// The mini games that the driver can reach and play, by the names of the commands.
std::vector<std::string> MiniGameNames();
// From the menu, by the hubs' buttons, into the game; fails for an unknown name.
void EnterMiniGame(Driver& driver, std::string_view name);
// Whether that game's scene is the one being played.
bool InMiniGame(std::string_view name);
// Starts the game, reaches the mini game by taps, and plays it by taps to a win, collects the award and reaches the
// result page or the game's next round. With `lose` it plays to a loss and starts again instead. Returns the taps.
// `onResult`, if given, is called on the result page of a won level, before the driver plays on from it.
int PlayMiniGame(Driver& driver, std::string_view name, bool lose, const std::filesystem::path& shots,
                 const std::function<void()>& onResult = {});
// In hexa blocks: covers the level in play piece by piece from the tray, as the solver finds. Returns the drags.
int CoverHexaLevel(Driver& driver);

}  // namespace tolv::playtest
