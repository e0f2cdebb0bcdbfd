#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tolv::data {

// The chapters. The values are stored, and 51 to 54 name none.
// clang-format off
enum class EnumLevelCategory {
  Tolv1, Tolv2, Tolv3, Tolv4, Tolv5, Tolv6, Tolv7, Tolv8, Tolv9, Tolv10, Tolv11, Tolv12, Tolv13,
  Tolv14, Tolv15, Tolv16, Tolv17, Tolv18, Tolv19, Tolv20, Tolv21, Tolv22, Tolv23, Tolv24, Tolv25, Tolv26,
  Tolv27, Tolv28, Tolv29, Tolv30, Tolv31, Tolv32, Tolv33, Tolv34, Tolv35, Tolv36, Tolv37, Tolv38, Tolv39,
  Tolv40, Tolv41, Tolv42, Tolv43, Tolv44, Tolv45, Tolv46, Tolv47, Tolv48, Tolv49, Tolv50, Tolv51,
  Tolv56 = 55,
};
// clang-format on

// The difficulty label of a chapter.
enum class ChapterState { Beginner, Easy, Intermediate, Expert };

// One row of the chapter table: a contiguous run of global level numbers.
struct Chapter {
  struct IndexRange {
    int first = 0;
    int last = -1;
  };

  EnumLevelCategory category;
  int firstLevel;
  int levelCount;
  ChapterState difficulty;
  IndexRange achievements = {};
  std::string_view title = {};  // Empty while the chapter's story is unwritten.

  int Number() const { return static_cast<int>(category) + 1; }
  int LastLevel() const { return firstLevel + levelCount - 1; }
  bool Contains(int level) const { return level >= firstLevel && level <= LastLevel(); }
  // 1 for the chapter's first level. Not checked against the chapter's range.
  int NumberOf(int level) const { return level - firstLevel + 1; }

  int ReleasedCount() const;
  // The first released level, or the first level if none is released.
  int OpeningLevel() const;
};

inline constexpr int kChapterCount = 52;

std::span<const Chapter, kChapterCount> Chapters();
// Both give null when there is no such chapter.
const Chapter* FindChapter(EnumLevelCategory category);
const Chapter* FindChapterOfLevel(int level);

// "Tolv56": the chapter's save folder, and the prefix of its keys in the level record.
std::string CategoryName(EnumLevelCategory category);

// Whether the content build has the level, built in or to download. Any other level is coming soon.
bool IsLevelReleased(int level);

}  // namespace tolv::data
