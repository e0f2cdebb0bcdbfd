#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "data/record_file.h"
#include "engine/core/files.h"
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

// Waiting for the disk would hold up the picture, so what a frame saves is written once that is drawn, and before the
// next frame all the same.
TEST(SavedGame, AFramesSavesAreWrittenAfterItsPictureAndBeforeTheNextFrame) {
  // Saves in the step, and looks at the files while the frame is drawn, as they are on the disk.
  struct Watcher : Component {
    void OnLateUpdate() override {
      FindByType<level::BaseLevelManager>()->AddCustomStringToSaveData("seen");
      data::DataManager::Get().gameData.GoldCoinCount += 7;
      data::DataManager::Get().SaveGameData();
    }
    // The bytes first, since reading a record makes the writes that are held.
    void Draw(DrawList&, const DrawContext&) const override {
      whenDrawn = {ReadFile(folder / "GameData.json"), HasFlag(folder / "Tolv49/Tolv49_Tolv_974_Data.json")};
    }
    static bool HasFlag(const std::filesystem::path& file) {
      level::LevelData saved;
      data::RecordFile(file).Load(saved);
      return std::ranges::count(saved.customSave, "seen") > 0;
    }
    std::filesystem::path folder;
    mutable std::optional<std::pair<std::optional<std::string>, bool>> whenDrawn;
  };
  Driver driver({.width = 320, .height = 180, .draw = true});
  Solver solver(driver, 974);
  const std::optional<std::string> before = ReadFile(driver.DataFolder() / "GameData.json");
  Watcher& watcher = World::Get().Scene().AddChild("watcher").Add<Watcher>();
  watcher.folder = driver.DataFolder();
  driver.Step();
  ASSERT_TRUE(watcher.whenDrawn);
  EXPECT_TRUE(watcher.whenDrawn->first == before);
  EXPECT_FALSE(watcher.whenDrawn->second);
  EXPECT_TRUE(Watcher::HasFlag(driver.DataFolder() / "Tolv49/Tolv49_Tolv_974_Data.json"));
  EXPECT_FALSE(ReadFile(driver.DataFolder() / "GameData.json") == before);
}

TEST(SavedGame, ALevelsRecordStandsUntilItsCompletionIsSaved) {
  Driver driver;
  Solver solver(driver, 974, {.skip = true});
  solver.Play(6);

  // A write that fails is logged, which lets the test look at the files at just that moment.
  std::filesystem::create_directory(driver.DataFolder() / "TolvLevelData.json.new");
  std::optional<size_t> stepsLeft;
  const Log::Sink outer = Log::SetSink([&](Log::Level, std::string_view line) {
    const auto slot = data::DataManager::Get().levels.FindLevel(974);
    if (stepsLeft || line.find("TolvLevelData") == line.npos || !slot->chapter.LevelCompleted[slot->index]) return;
    stepsLeft = CountSteps(RecordInFile(driver));
  });
  EXPECT_NO_THROW(solver.Solve());
  Log::SetSink(outer);
  EXPECT_GT(stepsLeft.value_or(0), 0);
}

}  // namespace
}  // namespace tolv::playtest
