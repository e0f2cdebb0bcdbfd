#pragma once

#include "playtest/driver.h"

namespace tolv::playtest {

// What `sweep` found in one level.
struct SweepResult {
  int level = 0;
  int silent = 0;
  int sights = 0;  // The rooms and close-ups, each in each of its looks, in which it tapped the grid.
  int taps = 0;
  int covered = 0;  // Lines of remarks that stood over the text of a close-up or a riddle.
  int bare = 0;     // Riddles that came into view without their rule, or How to play, the hint or the reset.
};

// `sweep N`: plays the level along its solution, and in every room and close-up, each time it looks different, taps a
// grid over the picture. Every drawn thing of some size that gives no answer at all (no line, sound, motion or change)
// is listed in `folder`/silent.md, and marked on a picture of the place. The taps that change the game are taken back
// by reopening the level from the files that it had saved before them. On the way it lists each remark that stands
// over text of the close-up or riddle on screen, and each riddle that comes into view without its rule and the buttons
// beside it.
SweepResult Sweep(Driver& driver, int level, const std::filesystem::path& folder);

// The same for several levels at once, each in a process of its own, `jobs` at a time, into `folder`/N. Prints the
// last line of each, and fails if any level failed.
void SweepLevels(const Driver::Options& options, const std::vector<int>& levels, int jobs,
                 const std::filesystem::path& folder);

// The last line of a level's sweep.
std::string SweepLine(const SweepResult& result);

}  // namespace tolv::playtest
