#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "data/record_file.h"
#include "level/core/base_level_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

level::LevelData RecordInFile(const Driver& driver) {
  level::LevelData saved;
  data::RecordFile(driver.DataFolder() / "Tolv49/Tolv49_Tolv_974_Data.json").Load(saved);
  return saved;
}

TEST(SavedGame, TwoLevelsOfAChapterKeepTheirOwnProgress) {
  Driver driver;
  Solver first(driver, 961);
  first.Play(6);
  const size_t steps = CountSteps(first.Hub().Record());
  ASSERT_GT(steps, 0);

  EXPECT_EQ(CountSteps(Solver(driver, 962).Hub().Record()), 0);
  EXPECT_EQ(CountSteps(Solver(driver, 961).Hub().Record()), steps);
}

TEST(SavedGame, WhatOneFrameChangesReachesTheFileTogether) {
  Driver driver;
  level::BaseLevelManager& hub = Solver(driver, 974).Hub();
  const auto flagsInFile = [&] { return RecordInFile(driver).customSave.size(); };
  const size_t before = flagsInFile();
  hub.AddCustomStringToSaveData("first");
  EXPECT_EQ(flagsInFile(), before);
  hub.AddCustomStringToSaveData("second");
  driver.Step();
  EXPECT_EQ(flagsInFile(), before + 2);
}

TEST(SavedGame, ALevelsRecordStandsUntilItsCompletionIsSaved) {
  Driver driver;
  Solver solver(driver, 974, {.skip = true});
  solver.Play(6);

  // A write that fails is logged, which lets the test look at the files at just that moment.
  std::filesystem::create_directory(driver.DataFolder() / "TolvLevelData.json.new");
  std::optional<size_t> stepsLeft;
  const Log::Sink outer = Log::SetSink([&](Log::Level, std::string_view line) {
    const auto slot = data::DataManager::Get().FindLevel(974);
    if (stepsLeft || line.find("TolvLevelData") == line.npos || !slot->chapter.LevelCompleted[slot->index]) return;
    stepsLeft = CountSteps(RecordInFile(driver));
  });
  EXPECT_NO_THROW(solver.Solve());
  Log::SetSink(outer);
  EXPECT_GT(stepsLeft.value_or(0), 0);
}

}  // namespace
}  // namespace tolv::playtest
