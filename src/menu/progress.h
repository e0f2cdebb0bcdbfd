#pragma once

#include <string>
#include <vector>

#include "data/chapters.h"

// What the menu's pages all need to know of the player's progress.
namespace tolv::menu {

// So many of so many.
struct Tally {
  int done = 0;
  int total = 0;

  // Zero if there is nothing to do.
  float Fraction() const { return total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0; }
  // "7/20".
  std::string Text() const;
};

// A level as the player's record has it.
struct LevelStatus {
  int state = 0;  // UtilityData::UNLOCK_STATE and its siblings; a completed level is so whatever its stored state.
  int stars = 0;
  bool current = false;  // The level that the player is at in its chapter.

  bool IsLocked() const;
};

// The chapter that the menu shows.
const data::Chapter& CurrentChapter();
std::vector<int> ReleasedLevels(const data::Chapter& chapter);
// Both count only what is released, so that a bar can be filled.
Tally LevelTally(const data::Chapter& chapter);
Tally AchievementTally(const data::Chapter& chapter);
// For a level of the current chapter.
LevelStatus StatusOf(int level);
// The level that the player is at in the current chapter; zero if that is not released or lies past the chapter's end.
int LevelToContinue();

// Records a level of the current chapter as being played, and loads it.
void OpenLevel(int level);

std::string ChapterTitleKey(const data::Chapter& chapter);
std::string ChapterCover(const data::Chapter& chapter);
std::string LevelTitleKey(int level);

}  // namespace tolv::menu
