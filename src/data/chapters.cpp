/*
 * Holds the fixed table of chapters and answers which chapter a category or a global level number
 * belongs to. Which levels are released comes from the mounted content instead, through a cached
 * index that IsLevelReleased refreshes and the counting methods of Chapter query level by level.
 * The lookups hand out pointers into the constant table, so they stay valid for the whole run.
 * Rows without an achievement range keep the empty one, 0 to -1.
 */
#include "data/chapters.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <sstream>

#include "engine/assets/content.h"

namespace tolv::data {
namespace {

using enum EnumLevelCategory;
using enum ChapterState;

// The level record is stored in this order and with these counts, so rows may be added but never changed.
constexpr std::array<Chapter, kChapterCount> kChapters{{
    {Tolv1, 1, 25, Expert, {23, 30}},
    {Tolv2, 26, 26, Intermediate, {31, 37}},
    {Tolv3, 52, 24, Easy, {38, 42}},
    {Tolv4, 76, 19, Expert, {13, 17}},
    {Tolv5, 95, 16, Easy, {18, 22}},
    {Tolv6, 111, 25, Intermediate, {0, 6}},
    {Tolv7, 136, 20, Intermediate, {7, 12}},
    {Tolv8, 156, 25, Intermediate, {53, 63}},
    {Tolv9, 181, 20, Intermediate, {64, 75}},
    {Tolv10, 201, 25, Easy, {76, 86}},
    {Tolv11, 226, 25, Intermediate, {87, 91}},
    {Tolv12, 251, 10, Expert, {94, 97}},
    {Tolv13, 261, 20, Expert, {98, 102}},
    {Tolv14, 281, 10, Beginner},
    {Tolv15, 291, 20, Intermediate, {107, 111}},
    {Tolv16, 311, 20, Intermediate, {112, 116}},
    {Tolv17, 331, 15, Beginner, {103, 106}},
    {Tolv18, 346, 20, Beginner, {23, 30}},
    {Tolv19, 366, 10, Intermediate, {23, 30}},
    {Tolv20, 376, 20, Intermediate},
    {Tolv21, 396, 20, Intermediate},
    {Tolv22, 416, 20, Beginner},
    {Tolv23, 436, 20, Intermediate},
    {Tolv24, 456, 20, Intermediate},
    {Tolv25, 476, 20, Intermediate},
    {Tolv26, 496, 20, Intermediate},
    {Tolv27, 516, 20, Expert},
    {Tolv28, 536, 20, Intermediate},
    {Tolv29, 556, 20, Intermediate},
    {Tolv30, 576, 10, Intermediate},
    {Tolv31, 586, 20, Intermediate},
    {Tolv32, 606, 20, Intermediate},
    {Tolv33, 626, 25, Intermediate},
    {Tolv34, 651, 25, Intermediate},
    {Tolv35, 676, 20, Intermediate},
    {Tolv36, 696, 20, Intermediate},
    {Tolv37, 716, 20, Intermediate},
    {Tolv38, 736, 20, Intermediate},
    {Tolv39, 756, 25, Expert},
    {Tolv40, 781, 20, Intermediate},
    {Tolv41, 801, 20, Intermediate},
    {Tolv42, 821, 20, Intermediate},
    {Tolv43, 841, 20, Intermediate},
    {Tolv44, 861, 20, Intermediate},
    {Tolv45, 881, 20, Intermediate},
    {Tolv46, 901, 20, Intermediate},
    {Tolv47, 921, 20, Intermediate},
    {Tolv48, 941, 20, Intermediate},
    {Tolv49, 961, 20, Intermediate, {}, "The Last Car in Varnholm"},
    {Tolv50, 981, 20, Intermediate},
    {Tolv51, 1001, 15, Intermediate, {}, "The Twelfth Thunder"},
    {Tolv56, 1091, 20, Intermediate, {}, "The Case Book of Edda Voss"},
}};

// Reads whitespace-separated numbers and stops at the first token that isn't one, so whatever
// follows it counts as unreleased. Duplicates collapse in the set, and an index that can't be read
// leaves it empty.
std::set<int> ReadLevelIndex() {
  std::istringstream lines(engine::Content::Read("levels/index.txt").value_or(""));
  std::set<int> levels;
  for (int level = 0; lines >> level;) levels.insert(level);
  return levels;
}

}  // namespace

int Chapter::ReleasedCount() const {
  int count = 0;
  for (int level = firstLevel; level <= LastLevel(); ++level) count += IsLevelReleased(level);
  return count;
}

int Chapter::OpeningLevel() const {
  // Walks upward, so gaps at the start are skipped: if 52 is unreleased and 53 released, Tolv3
  // opens at 53.
  for (int level = firstLevel; level <= LastLevel(); ++level) {
    if (IsLevelReleased(level)) return level;
  }
  return firstLevel;
}

std::span<const Chapter, kChapterCount> Chapters() { return kChapters; }

const Chapter* FindChapter(EnumLevelCategory category) {
  // Searched by value, since a category is not always its row's index: Tolv56 has the value 55 but
  // sits in row 51.
  const auto found = std::ranges::find(kChapters, category, &Chapter::category);
  return found == kChapters.end() ? nullptr : &*found;
}

const Chapter* FindChapterOfLevel(int level) {
  // The ranges don't overlap, so at most one row matches. They do leave a gap: Tolv51 ends at 1015
  // and Tolv56 starts at 1091, so level 1050 gives null.
  const auto found = std::ranges::find_if(kChapters, [level](const Chapter& row) { return row.Contains(level); });
  return found == kChapters.end() ? nullptr : &*found;
}

std::string CategoryName(EnumLevelCategory category) { return "Tolv" + std::to_string(static_cast<int>(category) + 1); }

bool IsLevelReleased(int level) {
  // Only a cache of the mounted content: it holds nothing of a running game.
  static std::optional<std::uint64_t> revision;
  static std::set<int> released;
  // An empty optional differs from every revision, so the first call always reads the index. Later
  // calls read it again only when the content's revision has changed.
  if (revision != engine::Content::Revision()) {
    revision = engine::Content::Revision();
    released = ReadLevelIndex();
  }
  return released.contains(level);
}

}  // namespace tolv::data
