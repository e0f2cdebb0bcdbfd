#include <gtest/gtest.h>

#include "data/chapters.h"
#include "data/record_file.h"
#include "level/core/base_level_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

namespace fs = std::filesystem;

// Each folder under saves/ holds the chapter folder of a player's data, saved part-way through that level by an
// earlier version of the game. A level's script may be written anew; what a player had done must still hold.
const fs::path kSaves = TOLV_SAVES;

struct PartWay {
  int level;
  int moves;                   // How far the solver had played,
  const char* flag = nullptr;  // or until it had this flag.
};

constexpr PartWay kLevels[] = {{961, 50},
                               {961, 80},
                               {962, 75},
                               {971, 35},
                               {971, 0, "IsVibratorClicked"},
                               {974, 35},
                               {1014, 50},
                               {1014, 75},
                               {1091, 32},
                               {1092, 30},
                               {1093, 30},
                               {964, 0, "BG3FusezoomEnabled"},
                               // Played past the drone's laptop without the sunglasses or the screen.
                               {964, 0, "BG2ManFallAnimation"},
                               {972, 20},
                               {965, 22},
                               {966, 30},
                               {967, 0, "BG2PuzzleCompleted"},
                               {967, 0, "BG2SolvingCompleted"},
                               {1098, 0, "bg2number"},
                               {963, 0, "BG2SwapSolvingHasCompleted"},
                               {963, 0, "BG3PuzzleCompleted"},
                               {968, 45},
                               {973, 25},
                               {969, 25},
                               {969, 0, "Base"},
                               {1099, 0, "BG2_CanDragDoor"},
                               {970, 20},
                               {970, 0, "display_on"},
                               {980, 30},
                               {1105, 0, "KeyDragged"},
                               {1101, 0, "solvingcompleted"},
                               {1102, 0, "Zoom8Solved"},
                               {1106, 0, "SOLVINGCOMPLETE"},
                               {1106, 0, "allclue"},
                               {1106, 0, "BG3_SolvingCompleted"},
                               {1103, 0, "puzzlecompleted"},
                               {978, 0, "BG1CarFrontsideWireAttach"},
                               {979, 0, "BG2LockerSolvingCompleted"},
                               {1109, 0, "L1109_Puzzle1Completed"},
                               {1107, 0, "BG3_PipeSolvingCompleted"},
                               {976, 0, "BG4FaseSolvingCompleted"},
                               {1110, 0, "objectdraging"},
                               {1104, 0, "L1104_Puzzle1Completed"},
                               {1108, 0, "solving1Completed"}};

std::string Name(const PartWay& partWay) {
  return partWay.flag ? fmt::format("{}_at_{}", partWay.level, partWay.flag)
                      : fmt::format("{}_after_{}", partWay.level, partWay.moves);
}

std::string ChapterFolder(int level) { return data::CategoryName(data::FindChapterOfLevel(level)->category); }

// WRITE_SAVES: makes the fixtures anew with this version, in place of the stored ones.
TEST(PartWaySaves, DISABLED_WRITE_SAVES) {
  for (const PartWay& partWay : kLevels) {
    Driver driver;
    Solver solver(driver, partWay.level);
    partWay.flag ? solver.PlayUntilFlag(partWay.flag) : solver.Play(partWay.moves);
    ASSERT_FALSE(solver.IsCompleted()) << partWay.level;
    driver.Wait(1);
    const fs::path into = kSaves / Name(partWay) / ChapterFolder(partWay.level);
    fs::remove_all(into.parent_path());
    fs::create_directories(into);
    fs::copy(driver.DataFolder() / ChapterFolder(partWay.level), into, fs::copy_options::recursive);
  }
}

class PartWaySave : public testing::TestWithParam<PartWay> {};

TEST_P(PartWaySave, OpensWhereItStoodAndIsFinished) {
  const int level = GetParam().level;

  const fs::path data = TemporaryPath("part-way");
  fs::create_directories(data);
  fs::copy(kSaves / Name(GetParam()), data, fs::copy_options::recursive);
  {
    Driver driver({.data = data});
    level::LevelData saved;
    const std::string chapter = ChapterFolder(level);
    data::RecordFile(data / chapter / fmt::format("{}_Tolv_{}_Data.json", chapter, level)).Load(saved);
    ASSERT_GT(CountSteps(saved), 5u) << "the save holds little";

    Solver solver(driver, level);
    ASSERT_FALSE(solver.IsCompleted());
    solver.Settle();
    // The replay keeps every flag, and what was done stays done, also when the level is opened once more.
    for (int opening = 0; opening < 2; ++opening) {
      for (const std::string& flag : saved.customSave) EXPECT_TRUE(solver.Hub().HasFlag(flag)) << flag;
      EXPECT_GE(CountSteps(solver.Hub().Record()), CountSteps(saved));
      if (opening == 0) solver.Reopen();
    }
    solver.Solve();
  }
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Levels, PartWaySave, testing::ValuesIn(kLevels),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace tolv::playtest
