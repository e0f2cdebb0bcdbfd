/*
 * Runs the game's data store through the fixture and compares its records in memory and its JSON
 * files with expected values. A test sets fields of Game() by hand, calls the store's wallet,
 * levels, timers or clock, and reads the result back. Run lets game time pass, so that delayed
 * refreshes and answers can arrive, while now_ moves the device clock. Restart shows what was
 * saved.
 */
#include "data/store_fixture.h"
#include "engine/core/files.h"
#include "engine/ui/keys.h"
#include "host/host.h"

namespace tolv::data {
namespace {

using namespace std::chrono_literals;
using enum EnumLevelCategory;
using StoreTest = StoreFixture;

const DateTime kMorning = *FromCivil({2026, 12, 18, 9, 30, 0});

// A price can depend on the balance: a level hint is refused at 4 coins, costs 5 at 10 coins and
// costs 10 at 11.
TEST_F(StoreTest, GoldPricesFollowTheBalance) {
  using enum DeductGoldCoinCountID;
  const struct {
    DeductGoldCoinCountID id;
    int before, after;
    bool paid;
  } cases[] = {{LEVEL_HINT, 4, 4, false},    {LEVEL_HINT, 10, 5, true},   {LEVEL_HINT, 11, 1, true},
               {SOLVING_SKIP, 20, 10, true}, {SOLVING_SKIP, 21, 1, true}, {PUZZLE_SKIP, 40, 20, true},
               {PUZZLE_SKIP, 41, 1, true},   {PUZZLE_VIDEO, 15, 0, true}, {SOLVING_HINT, 0, 0, true}};
  int cloudSaves = 0;
  Store().CloudSaveRequested.Add(this, [&] { ++cloudSaves; });
  Game().CurrentLevel = 1092;
  int spent = 0;
  for (const auto& [id, before, after, paid] : cases) {
    Game().GoldCoinCount = before;
    // The balance is saved first because a refused payment need not write the file, and the check
    // below reads the count from disk.
    Store().SaveGameData();
    EXPECT_EQ(Store().wallet.DeductGoldCoinCount(id), paid);
    EXPECT_EQ(Stored("GameData.json")["GoldCoinCount"].AsInt(), after);
    spent += before - after;
  }
  // Index 1091 belongs to level 1092. The differences add up to 120, the refused and the free case
  // adding nothing.
  EXPECT_EQ(Store().levelData.GoldCoinsSpent[1091], spent);
  // Nine cases less the refused one: a free solving hint also asks for a cloud save, and
  // SaveGameData above does not.
  EXPECT_EQ(cloudSaves, 8);
}

TEST_F(StoreTest, AddingRefreshesLaterOrNever) {
  int refreshes = 0;
  Store().OnUIUpdate.Add(this, [&] { ++refreshes; });
  Store().wallet.AddKeyCount(1, Wallet::kNoRefresh);
  Store().wallet.AddGoldCoinCount(10, 2);
  Run(1.9f);
  EXPECT_EQ(refreshes, 0);
  Run(0.2f);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(StoreTest, Grants) {
  for (int ad = 0; ad < 7; ++ad) Store().wallet.OnVideoAdWatched();
  EXPECT_EQ(Game().VideoCount, 3);
  EXPECT_EQ(Game().VideoCountAdsWatchCount, 1);

  // Ids count from 1, so 5 sets the fifth of the six flags, while 0 and 7 fall on either side and
  // set none.
  for (const int id : {0, 5, 7}) Store().wallet.PiggyBankFreeRewardCollect(id);
  EXPECT_EQ(Game().PiggyBankFreeReward1, "000010");
  EXPECT_EQ(Game().HintCount, 11);
  EXPECT_EQ(Game().SkipCount, 2);
}

TEST_F(StoreTest, OpeningCompletingAndUnlocking) {
  const ChapterProgress& chapter = *Store().levelData.Find(Tolv56);
  // The first and the last level of the chapter, at indexes 0 and 19. Finishing the last one moves
  // CurrentLevel to 1111, one past the chapter's end.
  for (const int level : {1091, 1110}) {
    Store().levels.SetCurrentLevelOnOpen(level);
    EXPECT_EQ(chapter.LevelState[level - 1091], UtilityData::CURRENTLY_PLAYING_STATE);
    Store().SetCurrentLevel(level);
    Store().levels.UpdateLevelStateOnComplete();
    EXPECT_EQ(chapter.CurrentLevel, level + 1);
  }
  Game().KeyCount = 3;
  Game().currentLevelForPurchase = 1096;
  EXPECT_TRUE(Store().wallet.DeductKeys());
  EXPECT_FALSE(Store().wallet.DeductKeys());
  Store().levels.EnableLevel();

  // Indexes 0 and 19 are the finished levels, index 1 is 1092, opened by finishing 1091, and index
  // 5 is the bought 1096. The rest stay locked.
  EXPECT_EQ(Stored("TolvLevelData.json")["Tolv56LevelState"].ToJson(), "[3,1,2,2,2,1,2,2,2,2,2,2,2,2,2,2,2,2,2,3]");
  Store().levels.SetLevelCompleted(LevelGame::kDot, 3);
  EXPECT_EQ(Store().levels.GetTotalLevelsCompletedOnyEscapeGame(), 2);
  EXPECT_EQ(Store().levels.GetTotalLevelsCompleted(), 3);
}

// 1093 to 1109 have no content here, so finishing 1092 opens 1110 as well as the next in line.
TEST_F(StoreTest, CompletingALevelBeforeAGapOpensTheNextLevelInTheGame) {
  const ChapterProgress& chapter = *Store().levelData.Find(Tolv56);
  Store().SetCurrentLevel(1092);
  Store().levels.UpdateLevelStateOnComplete();
  EXPECT_EQ(chapter.LevelState[1093 - 1091], UtilityData::UNLOCK_STATE);
  EXPECT_EQ(chapter.LevelState[1100 - 1091], UtilityData::LOCK_STATE);
  EXPECT_EQ(chapter.LevelState[1110 - 1091], UtilityData::UNLOCK_STATE);
}

TEST_F(StoreTest, LevelOutsideTheChapterWritesNothing) {
  const std::string before = Bytes("TolvLevelData.json");
  // 1090 and 1111 sit right beside the chapter, where subtracting 1091 would give the indexes -1
  // and 20.
  for (const int level : {1, 0, -5, 1090, 1111, 9999}) {
    Game().CurrentLevel = Game().currentLevelForPurchase = level;
    Store().wallet.OnCoinUsed(1);
    Store().levels.SetCurrentLevelOnOpen(level);
    Store().levels.UpdateLevelStateOnComplete();
    Store().levels.EnableLevel();
  }
  Store().wallet.RemoveGoldCoinCount(1, 0);
  Store().levels.SetLevelCompleted(LevelGame::kFruit, 30);
  // Saving by hand brings a stray change in memory out into the file, where the comparison of
  // bytes can see it.
  Store().SaveLevelData();
  EXPECT_TRUE(Bytes("TolvLevelData.json") == before);
  EXPECT_EQ(Store().levels.GetLevelCompleted(LevelGame::kFruit), 0);
}

TEST_F(StoreTest, OnlyLevelsWithContentAreReleased) {
  EXPECT_FALSE(Store().levels.IsLevelComingSoon(1092));
  EXPECT_TRUE(Store().levels.IsLevelComingSoon(1093));
  EXPECT_FALSE(Store().levels.IsLevelComingSoonInAnyChapter(1014));
  EXPECT_TRUE(Store().levels.IsLevelComingSoonInAnyChapter(1));
  EXPECT_EQ(Store().levels.GetTotalLevelsCount(), 5 + 4019);

  const ChapterProgress& fable = *Store().levelData.Find(Tolv51);
  EXPECT_EQ(fable.CurrentLevel, 1014);
  EXPECT_EQ(fable.LevelState[13], UtilityData::UNLOCK_STATE);
}

TEST(RewardFlags, TablesFillTheirFlagArrays) {
  using Rewards = NewRewardAddSaveData;
  EXPECT_EQ(RewardFlags::ChecktheTaskNotNow(17, 2), 27);
  EXPECT_EQ(RewardFlags::ChecktheTaskNotNow(20, 1), 34);
  EXPECT_EQ(RewardFlags::ChecktheTaskNotNow(0, 0), -1);
  EXPECT_EQ(RewardFlags::ChecktheTaskNotNow(21, 0), -1);
  EXPECT_EQ(RewardFlags::ChecktheNotNowInttype(17, 0, Rewards::puzzleRewardList), 10);
  EXPECT_EQ(RewardFlags::ChecktheNotNowInttype(19, 0, Rewards::HiddenRewardList), 2);
  EXPECT_EQ(RewardFlags::ChecktheNotNowInttype(19, 0, Rewards::MiniGameRewardlist), 9);
}

TEST_F(StoreTest, ServerTimePage) {
  const std::string prefix = "Current date and local time on this server is ";
  for (const char* good : {"18-12-2026 09:30:00 (UTC)", "18-12-2026 09:30:00"}) {
    EXPECT_EQ(ServerClock::ExtractDateTime(prefix + good), kMorning);
  }
  for (const char* bad : {"18-12-2026 09:30:00 (CEST)", "(UTC)", "", "31-02-2026 09:30:00", "18-12-2026 24:00:00"}) {
    EXPECT_EQ(ServerClock::ExtractDateTime(prefix + bad), kNoDateTime) << bad;
  }
  EXPECT_EQ(ServerClock::ExtractDateTime("18-12-2026 09:30:00"), kNoDateTime);
}

TEST_F(StoreTest, SpinsAndGiftComeDailyEvenAfterAnOfflineFirstStart) {
  ASSERT_FALSE(Store().clock.GotServerTime);
  Game().FreeSpinCount = 1;
  Store().dailyTimers.OnStartTime(kMorning);
  // One second short of a day changes nothing; the wait ends at exactly 24 hours, as the next call
  // shows.
  Store().dailyTimers.OnStartTime(kMorning + 24h - 1s);
  EXPECT_EQ(Game().FreeSpinCount, 1);
  EXPECT_TRUE(Game().DailyGiftOffer.completed);

  Store().dailyTimers.OnStartTime(kMorning + 24h);
  EXPECT_EQ(Game().FreeSpinCount, 5);
  EXPECT_FALSE(Game().DailyGiftOffer.completed);

  Game().DifficultyExpert = Game().FreeSpinBought = true;
  Store().dailyTimers.OnStartTime(kMorning + 48h);
  EXPECT_EQ(Game().FreeSpinCount, 5) << "a refill never lowers the count";
  // With both flags set a refill gives 4, which the 5 left over from the day before would hide, so
  // the count is emptied first.
  Game().FreeSpinCount = 0;
  Store().dailyTimers.OnStartTime(kMorning + 72h);
  EXPECT_EQ(Game().FreeSpinCount, 4);
}

TEST_F(StoreTest, DeviceClockRenewsLivesButNotSpins) {
  Game().lifeLeftBallShooterGame.lifeleft = Game().FreeSpinCount = 0;
  Restart();
  EXPECT_EQ(Game().lifeLeftBallShooterGame.lifeleft, 0);
  now_ += 2 * UtilityData::TwentyFourHour;
  Restart();
  EXPECT_EQ(Game().lifeLeftBallShooterGame.lifeleft, 5);
  EXPECT_EQ(Game().FreeSpinCount, 0);
}

TEST_F(StoreTest, SpinTimerAlwaysAnswers) {
  // Operations answer later, so the world has to run before Result is read; 0.06 seconds is the
  // limit for an answer here.
  const auto await = [this](const Operation<bool>& answer) {
    Run(0.06f);
    return answer.Result();
  };
  Game().FreeSpinCount = 0;
  EXPECT_FALSE(await(Store().dailyTimers.OnFreeSpinTimerOver()));
  EXPECT_FALSE(await(Store().clock.CheckInternetSpeedGood()));

  // Port 0 lets the system pick a free port, so the address is known only after the host has
  // started, and the options take it from there.
  host::Host server({.port = 0, .data = folder_ / "host", .packs = folder_ / "packs"});
  options_ = {.data = folder_, .host = server.BaseAddress()};
  Restart();
  ASSERT_TRUE(Store().clock.GotServerTime);
  EXPECT_TRUE(await(Store().clock.CheckInternetSpeedGood()));
  EXPECT_FALSE(await(Store().dailyTimers.OnFreeSpinTimerOver()));
  ASSERT_TRUE(Game().FreeSpinTimeSpan.Get()) << "the wait that could not begin offline begins now";

  // Moving the start back 25 hours ends the wait without touching any clock.
  Game().FreeSpinTimeSpan.Set(*Game().FreeSpinTimeSpan.Get() - 25h);
  EXPECT_TRUE(await(Store().dailyTimers.OnFreeSpinTimerOver()));
  EXPECT_EQ(Game().FreeSpinCount, 5);
  // The host is a local of this test and goes away at its end, so the store is stopped while the
  // host still exists.
  Stop();
}

TEST_F(StoreTest, VolumesSurviveEnableMusicAndARestart) {
  Store().SetMusicAudioVolume(0);
  Store().SetSFXAudioVolume(0.5f);
  Store().LoadMusicGroupVolume();
  Restart();
  // Silence has no finite decibel value, so volume 0 is held at -60. Half volume is 20 *
  // log10(0.5) = -6.02.
  EXPECT_NEAR(Audio::Get().Decibels(AudioGroup::kMusic), -60, 0.01);
  EXPECT_NEAR(Audio::Get().Decibels(AudioGroup::kSfx), -6.02, 0.01);
}

TEST_F(StoreTest, WalkthroughLinksOfAPuzzleLevel) {
  EXPECT_THAT(Store().GetPuzzleWalkthroughLinks(1), testing::IsEmpty());
  EXPECT_THAT(warnings_, testing::Not(testing::HasSubstr("Invalid"))) << "a game without links asks about none";
  Store().PuzzleWalkthroughlinkLevels = {false, true};
  Store().PuzzleWalkThroughLink = {{{"a"}}, {{"b", "c"}}};
  Store().RussianPuzzleWalkThroughLink = {{{"x"}}};
  EXPECT_THAT(Store().GetPuzzleWalkthroughLinks(1), testing::ElementsAre("b", "c"));
  EXPECT_THAT(Store().GetPuzzleWalkthroughLinks(0), testing::IsEmpty());
  EXPECT_THAT(warnings_, testing::Not(testing::HasSubstr("Invalid")));
  // The flags cover indexes 0 and 1, so 2 is the first one outside them; it gets a warning and the
  // answer no.
  EXPECT_FALSE(Store().HasPuzzleWalkthrough(2));
  EXPECT_THAT(warnings_, testing::HasSubstr("Invalid level index: 2"));
  RunState::Get().isInRussia = true;
  EXPECT_THAT(Store().GetPuzzleWalkthroughLinks(1), testing::IsEmpty()) << "the regional list has no second entry";
}

TEST_F(StoreTest, BackKeyOpensOneQuitPopUpInLandscape) {
  const TemporaryContent pages{{"pages/PopUpScene.yaml", "alpha: 1"}};
  std::string opened;
  Store().popUpAddtiveGameQuit.Add(this, [&] { opened += "game "; });
  Store().popUpAddtiveLevelQuit.Add(this, [&] { opened += "level "; });
  // The second press comes 0.02 seconds after the first and must not open another pop-up.
  // Unloading the scene clears the way for the next round.
  const auto pressTwice = [this] {
    Keys::Get().Press("Escape");
    Run(0.02f);
    Keys::Get().Press("Escape");
    Run(0.1f);
    Store().scenes.UnloadAdditiveScene(UtilityData::popSceneName);
    Run(0.1f);
  };
  pressTwice();
  Game().isPlayerInLevel = 1;
  pressTwice();
  Store().scenes.SetPortrait();
  pressTwice();
  EXPECT_EQ(opened, "game level ");
}

}  // namespace
}  // namespace tolv::data

namespace tolv::data {

// The first version of the promotion kept its pictures in a folder that nothing reads now.
TEST_F(StoreTest, TheOldPromotionArchiveIsRemovedOnceAndOnlyOnce) {
  const std::filesystem::path archive = folder_ / "CustomSprites" / "fullpromotionImages";
  EXPECT_TRUE(std::filesystem::is_directory(archive.parent_path()));
  EXPECT_FALSE(DataManager::Get().versionData.IsCurrentFullpromotion);
  // The first restart removes the archive and sets the flag; the second finds the flag set and
  // leaves a new archive alone.
  for (const bool removed : {true, false}) {
    ASSERT_TRUE(engine::ReplaceFile(archive, "pictures"));
    Restart();
    EXPECT_EQ(std::filesystem::exists(archive), !removed);
    EXPECT_TRUE(DataManager::Get().versionData.IsCurrentFullpromotion);
  }
}

}  // namespace tolv::data
