/*
 * Checks the save files as they lie on disk: their encryption and layout, the loading of older,
 * newer and damaged records, failing and held writes, and deletion. Each test starts with the
 * running store of StoreFixture, changes it through Game and Store, and looks at the files with
 * Bytes or, decrypted, with Stored. To test loading, a test stops the store, replaces a file and
 * calls Restart, which reads it.
 */
#include <sys/resource.h>

#include <csignal>

#include "data/record_file.h"
#include "data/store_fixture.h"

namespace tolv::data {
namespace {

using testing::HasSubstr;
using testing::StartsWith;
using SaveTest = StoreFixture;

// Key and initial vector both come from the fixture's settings, so the result is fixed. The seven
// bytes of text are padded to one block of 16, which makes 32 hex digits.
TEST_F(SaveTest, CipherIsPlainAesCbcWithPadding) {
  std::string hex;
  for (const unsigned char byte : SaveCipher::FromSettings().Encrypt("{\"a\":1}")) hex += fmt::format("{:02x}", byte);
  EXPECT_EQ(hex, "2c9fb6592857d4c6ae8622ca5463c017");  // From `openssl enc -aes-128-cbc`.
}

TEST_F(SaveTest, FirstStartLeavesThreeFilesInDeclarationOrder) {
  const Value game = Stored("GameData.json");
  EXPECT_THAT(game.ToJson(), StartsWith(R"({"CurrentLevel":1,"GoldCoinCount":0,"SilverCoinCount":0,)"));
  EXPECT_EQ(game.Members().size(), 206u);
  EXPECT_EQ(game.Members().back().first, "referralTakeAmount");
  // Categories count from 0, so 55 is Tolv56.
  EXPECT_EQ(game["CurrentLevelCategory"].AsInt(), 55);
  EXPECT_TRUE(game["AlreadyPlayed"].AsBool());
  EXPECT_THAT(game["lifeLeftBallShooterGame"].ToJson(), StartsWith(R"({"lifeleft":5,"DateData":)"));

  const Value levels = Stored("TolvLevelData.json");
  // Two members come first, then eight for each of 52 chapters.
  EXPECT_EQ(levels.Members().size(), 2u + 52 * 8);
  EXPECT_EQ(levels.Members()[2].first, "Tolv1CurrentLevel");
  EXPECT_EQ(levels.Members().back().first, "Tolv56LevelSilverKey");
  EXPECT_EQ(levels["Tolv12LevelState"].ToJson(), "[1,2,2,2,2,2,2,2,2,2]");
  EXPECT_EQ(Stored("VersionData.json").Members().size(), 3u);
  // The user record has no file until it is first saved.
  EXPECT_EQ(Bytes("UserData.json"), "absent");

  // The direct writer and the way through a Value must give the same text, member for member.
  // Comparing inside EXPECT_TRUE keeps a failure from printing both records in full.
  EXPECT_TRUE(ToJson(Game()) == ToValue(Game()).ToJson());

  // Through a load and a save.
  const std::string gameBytes = Bytes("GameData.json");
  const std::string levelBytes = Bytes("TolvLevelData.json");
  Restart();
  EXPECT_TRUE(Bytes("GameData.json") == gameBytes);
  EXPECT_TRUE(Bytes("TolvLevelData.json") == levelBytes);
}

TEST_F(SaveTest, OlderAndNewerRecordsLoad) {
  Stop();
  // An unknown member, and a list shorter than the record's own.
  WriteStored("GameData.json", R"({"FromTheFuture":[1],"GoldCoinCount":7,"LevelGlitterSave":[true]})");
  WriteStored("TolvLevelData.json", R"({"GoldCoinsSpent":[4],"Tolv2CurrentLevel":1,"Tolv15CurrentLevel":1,
      "Tolv12LevelState":[3,3],"Tolv12LevelCompleted":[3,3,0,4,3,0,0,0,0,0]})");
  Restart();

  EXPECT_EQ(Game().GoldCoinCount, 7);
  EXPECT_EQ(Game().HintCount, 10);
  EXPECT_FALSE(Game().AlreadyPlayed) << "absent members take a fresh record's values, not a first start's";
  // The single stored entry is filled up to a slot for each level in memory.
  EXPECT_EQ(Game().LevelGlitterSave.size(), 2000u);
  EXPECT_FALSE(Stored("GameData.json").Has("FromTheFuture"));

  EXPECT_EQ(Store().levelData.GoldCoinsSpent.size(), 2000u);
  const Value levels = Stored("TolvLevelData.json");
  // The filled-up list is cut back on saving, so the file again holds just the used entry.
  EXPECT_EQ(levels["GoldCoinsSpent"].ToJson(), "[4]");
  // The start-up repairs the record and saves it: a current level of 1 becomes 26 in chapter 2 but
  // stays in chapter 15.
  EXPECT_EQ(levels["Tolv2CurrentLevel"].AsInt(), 26);
  EXPECT_EQ(levels["Tolv15CurrentLevel"].AsInt(), 1);
  EXPECT_EQ(levels["Tolv56CurrentLevel"].AsInt(), 1091);
  // The stored list had two entries instead of ten and gives way to a fresh one.
  EXPECT_EQ(levels["Tolv12LevelState"].ToJson(), "[1,2,2,2,2,2,2,2,2,2]");
  // The completed list holds a 3 in three places; the 4 is not counted.
  EXPECT_EQ(Store().levels.GetTotalLevelsCompleted(), 3);
}

// A list of a slot for every level is stored up to its last used entry, fresh entries as {}; a save that holds the
// whole list, as every earlier one does, reads the same.
TEST_F(SaveTest, ListsOfSlotsAreStoredUpToTheirLastUsedEntry) {
  // Each change lies a little way into its list, so the entries before it must be written to keep
  // its position and those after it must not.
  Game().bestTimeCompletions[3].bestTimeCompletion = 41;
  Game().FirstTimeTaskShown[1] = 1;
  Game().achievementData.allAchievements[2] = true;
  Store().SaveGameData();
  const Value game = Stored("GameData.json");
  EXPECT_EQ(game["bestTimeCompletions"].ToJson(),
            R"([{},{},{},{"initialCheck":false,"bestTimeCompletion":41,"lastTimeCompletion":0}])");
  EXPECT_EQ(game["FirstTimeTaskShown"].ToJson(), "[0,1]");
  EXPECT_EQ(game["achievementData"]["allAchievements"].ToJson(), "[false,false,true]");
  EXPECT_EQ(game["LevelGlitterSave"].ToJson(), "[]");
  // Written out in full, the 2000 best times alone would take some 136,000 bytes.
  EXPECT_LT(Bytes("GameData.json").size(), 16u << 10);

  std::string whole = R"({"bestTimeCompletions":[)";
  for (int i = 0; i < 2000; ++i) {
    whole += fmt::format(R"({}{{"initialCheck":{},"bestTimeCompletion":{},"lastTimeCompletion":0}})", i ? "," : "",
                         i == 3, i == 3 ? 41 : 0);
  }
  whole += "]}";
  // The same record in the old full form and in the short one. The short one leaves out
  // initialCheck, which then keeps its fresh value of false.
  for (const std::string& json :
       {whole, std::string(R"({"bestTimeCompletions":[{},{},{},{"bestTimeCompletion":41}]})")}) {
    Stop();
    WriteStored("GameData.json", json);
    Restart();
    ASSERT_EQ(Game().bestTimeCompletions.size(), 2000u) << json.substr(0, 60);
    EXPECT_EQ(Game().bestTimeCompletions[3].bestTimeCompletion, 41);
    // The length tells the two texts apart: only the long one sets initialCheck.
    EXPECT_EQ(Game().bestTimeCompletions[3].initialCheck, json.size() > 1000);
    EXPECT_EQ(Game().bestTimeCompletions[1999].bestTimeCompletion, 0);
  }
}

TEST_F(SaveTest, UnreadableFileIsKeptAsideAndTheGameStarts) {
  const SaveCipher cipher = SaveCipher::FromSettings();
  // The cuts are taken from the sound file before the loop replaces it. At 1000 bytes the last
  // cipher block is incomplete; at 1024 the blocks are whole but the end of the record is gone.
  // Next come unencrypted JSON, another key, a list in place of an object, and a member of the
  // wrong type.
  const std::string damaged[] = {
      "", Bytes("GameData.json").substr(0, 1000), Bytes("GameData.json").substr(0, 1024), R"({"GoldCoinCount":7})",
      SaveCipher("another 16 bytes", "another 16 bytes").Encrypt("{}"), cipher.Encrypt("[]"),
      cipher.Encrypt(R"({"HintCount":3,"GoldCoinCount":"many"})"),
      // Larger than the game could use: a list, and a whole file.
      cipher.Encrypt(fmt::format(R"({{"HintCount":3,"stars":[{}]}})", fmt::join(std::vector<int>(70000), ","))),
      cipher.Encrypt(fmt::format(R"({{"HintCount":3,"linkText":"{}"}})", std::string(5 << 20, 'x')))};
  for (const std::string& bytes : damaged) {
    Stop();
    warnings_.clear();
    ReplaceFile(folder_ / "GameData.json", bytes);
    Restart();
    EXPECT_THAT(warnings_, HasSubstr("Failed To Load Level Data AT MAIN MENU"));
    EXPECT_EQ(Bytes("GameData.json.damaged"), bytes);
    // Several of the files hold a HintCount of 3, so 10 shows that nothing of a rejected record is
    // kept.
    EXPECT_EQ(Stored("GameData.json")["HintCount"].AsInt(), 10);
    // Otherwise the next round could find this round's copy.
    std::filesystem::remove(folder_ / "GameData.json.damaged");
  }
}

TEST_F(SaveTest, AFullBalanceDoesNotWrapRound) {
  // One below the top, so that any grant above 1 has to stop at the maximum.
  Game().HintCount = std::numeric_limits<int>::max() - 1;
  Store().wallet.OnHintAdWatched();
  EXPECT_EQ(Game().HintCount, std::numeric_limits<int>::max());
}

TEST_F(SaveTest, MistypedKeyTouchesNoFile) {
  Stop();
  // Four hex digits make two bytes, too few for a key. That is a fault of the settings and not of
  // the file, so it must throw and not set the save aside as damaged.
  Settings::Override("save_key", "1234");
  GameData record;
  EXPECT_THROW(RecordFile(folder_ / "GameData.json").Load(record), std::invalid_argument);
  EXPECT_THROW(Restart(), std::invalid_argument);
  // Clears away what the failed restart had already built.
  Stop();
  Settings::Override("save_key", kKey);
  EXPECT_TRUE(Stored("GameData.json").Has("HintCount"));
}

TEST_F(SaveTest, WriteThatRunsOutOfRoomIsLoggedAndLeavesTheOldFile) {
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // Only the soft limit is lowered, so the usual one can be put back afterwards.
  const rlimit tight{4096, usual.rlim_max};
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
  // the write fails with an error instead.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tight);
  Store().wallet.AddGoldCoinCount(5, Wallet::kNoRefresh);
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, handler);

  EXPECT_THAT(warnings_, HasSubstr("Failed To Save Tolv Game Data"));
  // The five coins are in memory but did not reach the file, which still holds the old record; the
  // next save brings them there.
  EXPECT_EQ(Stored("GameData.json")["GoldCoinCount"].AsInt(), 0);
  Store().SaveGameData();
  EXPECT_EQ(Stored("GameData.json")["GoldCoinCount"].AsInt(), 5);
}

TEST_F(SaveTest, HeldWritesWaitForTheFramesEndInTheOrderOfTheirLastAndAReadSeesThem) {
  const RecordFile steps(folder_ / "Steps.json");
  const RecordFile levels(folder_ / "Levels.json");
  UserData record;
  record.PlayerUserName = "first";
  RecordFile::HoldWrites();
  // The second save of steps replaces its first and moves it behind levels, so the writing order
  // is levels, then steps.
  steps.Save(record);
  levels.Save(record);
  record.PlayerUserName = "emptied";
  steps.Save(record);
  EXPECT_EQ(Bytes("Steps.json"), "absent");

  // The second write fails, and the log tells how far the writing has got: the first write to `steps` is not made.
  std::filesystem::create_directory(folder_ / "Levels.json.new");
  // The sink notes what Steps.json holds at the moment the write of Levels.json fails, because a
  // directory occupies the name of its new file.
  std::optional<std::string> stepsAtFailure;
  const Log::Sink outer = Log::SetSink([&](Log::Level, std::string_view) { stepsAtFailure = Bytes("Steps.json"); });
  RecordFile::WriteHeld();
  // Waits for the writer, so that the failure is logged before the sink, which refers to a local
  // variable, is taken away.
  RecordFile::Flush();
  Log::SetSink(outer);
  EXPECT_EQ(stepsAtFailure, "absent");
  UserData loaded;
  ASSERT_EQ(steps.Load(loaded), RecordFile::LoadResult::kLoaded);
  EXPECT_EQ(loaded.PlayerUserName, "emptied");

  RecordFile::HoldWrites();
  record.PlayerUserName = "held";
  steps.Save(record);
  // Nothing has been written yet; the load has to answer from the held record.
  ASSERT_EQ(steps.Load(loaded), RecordFile::LoadResult::kLoaded);
  EXPECT_EQ(loaded.PlayerUserName, "held");
  RecordFile::WriteHeld();

  // The frame's end hands its writes to the writer and goes on; a read waits for them.
  RecordFile::HoldWrites();
  record.PlayerUserName = "handed over";
  steps.Save(record);
  RecordFile::WriteHeld();
  ASSERT_EQ(steps.Load(loaded), RecordFile::LoadResult::kLoaded);
  EXPECT_EQ(loaded.PlayerUserName, "handed over");
}

TEST_F(SaveTest, UserAndChatSurviveARestartAndOnlyChatADeletion) {
  // Quotes and letters beyond ASCII must come back unchanged through JSON and encryption.
  Store().userData.PlayerUserName = "Åsa \"Ö\"";
  Store().SaveUserData();
  Store().chatData.RecentFriends = {"7"};
  Store().SaveChatData();
  Store().wallet.AddHintCount(1, Wallet::kNoRefresh);
  Restart();
  EXPECT_EQ(Store().userData.PlayerUserName, "Åsa \"Ö\"");

  Store().DeleteSaveData();
  Restart();
  EXPECT_EQ(Game().HintCount, 10);
  EXPECT_EQ(Store().userData.PlayerUserName, "");
  EXPECT_THAT(Store().chatData.RecentFriends, testing::ElementsAre("7"));
}

TEST_F(SaveTest, DeletingStartsAfreshOnlyTheRecordsThatHaveFiles) {
  // Changed in memory and not saved, so the last check can tell whether deletion touched the level
  // record.
  Store().levelData.Find(EnumLevelCategory::Tolv56)->LevelCompleted[0] = UtilityData::COMPLETED_STATE;
  Game().HintCount = 3;
  Store().SaveGameData();
  std::filesystem::remove(folder_ / "TolvLevelData.json");
  std::filesystem::remove(folder_ / "VersionData.json");
  int refreshes = 0;
  Store().OnUIUpdate.Add(this, [&] { ++refreshes; });

  Store().DeleteSaveData();
  EXPECT_EQ(Stored("GameData.json")["HintCount"].AsInt(), 10);
  // One refresh for the whole deletion, not one per record.
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(Bytes("TolvLevelData.json"), "absent");
  EXPECT_EQ(Bytes("VersionData.json"), "absent");
  EXPECT_EQ(Store().levels.GetTotalLevelsCompletedOnyEscapeGame(), 1) << "the level record is left as it is";
}

TEST_F(SaveTest, SurplusStoreGoesAwayWithoutSaving) {
  Store().wallet.AddGoldCoinCount(9, Wallet::kNoRefresh);
  // Two frames are enough for the second store to remove itself, and the Ref then turns empty. Had
  // it saved on leaving, its fresh values would have replaced the 9 coins.
  const Ref<DataManager> surplus = &world_->Root().AddChild("second").Add<DataManager>();
  Run(0.04f);
  EXPECT_FALSE(surplus);
  EXPECT_EQ(Stored("GameData.json")["GoldCoinCount"].AsInt(), 9);
}

TEST_F(SaveTest, NothingOfARunOutlivesAQuit) {
  // The first two values belong to the saved record and the third to the run's own state; quitting
  // has to reset both kinds.
  Game().isPlayerInLevel = 1;
  Game().CurrentLevelCategory = EnumLevelCategory::Tolv49;
  RunState::Get().IsAdShown = true;
  world_->Quit();
  Restart();
  EXPECT_EQ(Game().isPlayerInLevel, 0);
  EXPECT_EQ(Game().CurrentLevelCategory, EnumLevelCategory::Tolv56);
  EXPECT_FALSE(RunState::Get().IsAdShown);
}

}  // namespace
}  // namespace tolv::data
