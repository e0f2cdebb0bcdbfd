/*
 * Checks what help, skips, coins and the end of a level cost and leave behind, while
 * RecordingGameManager writes down calls that reach the meta game. A request goes to the level's
 * game manager, which grants it at once, asks through a pop-up or points to the store; grants
 * arrive in granted_, and the calls are fetched with TakeCalls. Other tests write saved files,
 * reopen the level and read the record, or leave the recorder out and use the level's own pages.
 */
#include <gmock/gmock.h>

#include "data/base_game_manager.h"
#include "level/core/economy/tolv_data_manager.h"
#include "level/core/economy/tolv_game_manager.h"
#include "level/core/hud/timer_manager.h"
#include "level/core/meta_game.h"
#include "level/interaction/frames/mini_game_manager.h"
#include "level/interaction/frames/puzzle_manager.h"
#include "level/level_fixture.h"

namespace tolv::level {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Writes down what the level asks of the meta game.
class RecordingGameManager : public data::BaseGameManager {
 public:
  void LoadCongratulationsPage(int id, float timer) override {
    Note(fmt::format("end {} after", id), RoundToInt(timer));
  }
  void ReloadCurrentLevel() override {}
  void OpenSettingsPage() override {}
  void OpenStorePage() override {}
  void ShowPopUpPage(data::PopPageID id) override { Note("count pop-up", static_cast<int>(id)); }
  // The two overloads differ just by their enum type, and their numbers can be the same, so the
  // words tell which one was called.
  void ShowPopUpPage(data::PopUpPageID id) override { Note("gold pop-up", static_cast<int>(id)); }
  void ShowNeededGoldCoinCount(int) override {}
  void ShowNeededSkipCount(int count) override { Note("needs", count); }
  void ShowRewardedAds(int id) override { Note("ad", id); }
  void SetStorePageID(data::StorePageID id) override { Note("tab", static_cast<int>(id)); }
  void OnHintUsed() override { Note("hints used", 1); }
  void OnCoinUsed(int count) override { Note("coins used", count); }
  void OnGoldCoinCollectEffect(int, bool) override {}
  void OnSilverCoinCollectEffect(int count, bool) override { Note("silver", count); }
  void OnSilverKeyCollectEffect(int, bool) override {}
  bool OnLevelRewarded() override { return false; }
  void OnGoldCoinCollectEffectMove(int) override {}
  void OnGoldCoinReduceEffectMove(int) override {}
  void ShowGoldCoinButtonInOutOfMoves(bool) override {}

  void Note(const std::string& what, int number) { calls.push_back(fmt::format("{} {}", what, number)); }
  std::vector<std::string> calls;
};
TOLV_COMPONENT(RecordingGameManager);

class EconomyTest : public LevelFixture {
 protected:
  // Takes effect as the level opens, so withMetaGame_ must be set before Open is called. The
  // manager is named by its content path without .yaml, which matches the file that manager_
  // provides.
  void BeforeOpening() override {
    Store().SetCurrentLevel(1092);
    if (withMetaGame_) MetaGame::Get().inLevelManager = "test/recording_manager";
  }
  void Open(const std::string& yaml = "") {
    OpenLevel(yaml);
    Controller().OnHelpGranted.Add(this, [this](Help help, int id) { granted_.emplace_back(help, id); });
  }
  static TolvGameManager& Controller() { return *Container().GameManager; }
  static TolvGameData& Record() { return Controller().tolvDataManager->tolvGameData; }
  // Hands over the calls and leaves the list empty, so a check sees just what has happened since
  // the last one. It needs the recorder in the scene and cannot be used with withMetaGame_ off.
  static std::vector<std::string> TakeCalls() { return std::exchange(FindByType<RecordingGameManager>()->calls, {}); }

  TemporaryContent manager_{{"test/recording_manager.yaml", "RecordingGameManager:\n"}};
  bool withMetaGame_ = true;
  std::vector<std::pair<Help, int>> granted_;
};

TEST_F(EconomyTest, RequestsAndConfirmationsFollowTheirRules) {
  struct Case {
    Help help;
    bool confirm;
    int gold;
    int goldAfter;
    bool granted;
    std::vector<std::string> calls;
  };
  // A level hint costs 5: with 10 coins a request just asks, confirming leaves 5, and with 4 the
  // store is offered instead. A puzzle reset takes 5 if they are there and is free with 4. The
  // coins reported and the coins taken are separate figures: confirming a puzzle skip takes 40 of
  // 41 and reports 20, while requesting it reports 40 and takes none.
  const Case cases[] = {
      {Help::kLevelHint, false, 0, 0, false, {"tab 0", "gold pop-up 0"}},
      {Help::kLevelHint, false, 10, 10, false, {"gold pop-up 1"}},
      {Help::kLevelHint, true, 10, 5, true, {"coins used 5"}},
      {Help::kLevelHint, true, 4, 4, false, {"tab 0", "gold pop-up 0"}},
      {Help::kPuzzleSkip, false, 41, 41, true, {"coins used 40"}},
      {Help::kPuzzleSkip, true, 41, 1, true, {"coins used 20"}},
      {Help::kSolvingSkip, false, 0, 0, true, {"coins used 10"}},
      {Help::kPuzzleReset, true, 4, 4, true, {}},
      {Help::kPuzzleReset, true, 5, 0, true, {}},
      {Help::kPuzzleOutOfMovesReset, true, 4, 4, false, {}},
      {Help::kPuzzleUnlimited, true, 19, 19, false, {"tab 0", "gold pop-up 0"}},
      {Help::kPuzzleChallengeAccept, false, 12, 2, true, {}},
      {Help::kPuzzleOutOfMovesWatchAds, false, 0, 0, false, {"ad 10"}},
  };
  Open();
  for (const Case& test : cases) {
    // The loop variable refers into the array, so the difference is the row's index and a failure
    // names its row.
    SCOPED_TRACE(&test - cases);
    granted_.clear();
    Game().GoldCoinCount = test.gold;
    test.confirm ? Controller().Confirm(test.help) : Controller().Request(test.help, 1);
    EXPECT_EQ(Game().GoldCoinCount, test.goldAfter);
    EXPECT_EQ(granted_.size(), test.granted ? 1u : 0u);
    EXPECT_EQ(TakeCalls(), test.calls);
    EXPECT_EQ(TextOf("hud_gold.amount"), std::to_string(test.goldAfter));
  }
}

TEST_F(EconomyTest, ThePopUpsAnswerActsOnTheLastRequestAndFreePlayAsksNothing) {
  Open();
  Game().GoldCoinCount = 20;
  Controller().Request(Help::kHiddenGameHint, 3);
  // The answer carries no id, so a grant for id 3 shows that the manager kept it from the request.
  // The 5 coins come off here, and the free request after it leaves the other 15 alone.
  Store().OnHiddenGameHintYes.Raise();
  Game().IsFreeForNow = true;
  Controller().Request(Help::kHiddenGameHint, 4);
  EXPECT_THAT(granted_, ElementsAre(std::pair(Help::kHiddenGameHint, 3), std::pair(Help::kHiddenGameHint, 4)));
  EXPECT_EQ(Game().GoldCoinCount, 15);
}

TEST_F(EconomyTest, InCountModeAShortSkipSaysHowManyAreMissing) {
  Open();
  Controller().useOnlyCoins = false;
  Game().SkipCount = 3;
  Controller().Request(Help::kPuzzleReset, 1);
  Store().OnMiniGameSkipYes.Raise();
  EXPECT_THAT(granted_, IsEmpty());
  // The reset needs 10 skips, so with 3 in hand 7 are missing.
  EXPECT_THAT(TakeCalls(), ElementsAre("needs 7", "tab 3", "count pop-up 21"));
}

TEST_F(EconomyTest, HelpIsRememberedByLevelAndFrameAndOddIdsHarmNothing) {
  WriteStored("Tolv56/Tolv56_GameData.json", R"({"SolvingSkip":["1"],"LevelWalkthrough":[1]})");
  Open();
  for (const int id : {3, 0, 11, -1}) Controller().Request(Help::kSolvingSkip, id);
  EXPECT_EQ(granted_.size(), 4u);
  Reopen();
  // The stored list held one short entry; after loading there are 20, and the two read here have
  // ten characters, with the old "1" not kept. Id 3 marks the third character of this level's
  // entry. Ids 0, 11 and -1 fall outside 1 to 10, so they are granted but leave no mark.
  ASSERT_EQ(Record().SolvingSkip.size(), 20u);
  EXPECT_EQ(Record().SolvingSkip[0], "0000000000");
  EXPECT_EQ(Record().SolvingSkip[1], "0010000000");
}

TEST_F(EconomyTest, AMiniGamesResetNeverReachesThePuzzleOfTheSameId) {
  Open(R"yaml(
children:
  puzzle: {use: kit/templates/level/puzzle, with: {instruction: Frame_Rules}}
  game: {use: kit/templates/level/mini_game, with: {instruction: Frame_Rules}}
)yaml");
  std::string resets;
  Container().FindPuzzleManager(1)->onReset.Add(this, [&] { resets += "puzzle"; });
  Container().FindMiniGameManager(1)->onReset.Add(this, [&] { resets += "game"; });
  Container().RequestHelp(Help::kMiniGameOutOfMovesReset, 1);
  // The level's one puzzle has id 1, so a reset for id 2 must not reach it. The two seconds after
  // it leave room for a reset that comes late.
  Container().RequestHelp(Help::kPuzzleReset, 2);
  Run(2);
  EXPECT_EQ(resets, "game");
}

TEST_F(EconomyTest, AGameOpensClearOfTheRemarkBeforeIt) {
  Open(R"yaml(
children:
  puzzle: {use: kit/templates/level/puzzle, with: {instruction: Frame_Rules}}
)yaml");
  Hub().ShowAlphaText("Frame_Rules");
  Run(0.1f);
  ASSERT_TRUE(At("remark_line").IsActive());
  Container().FindPuzzleManager(1)->Open();
  Run(0.5f);
  EXPECT_FALSE(At("remark_line").IsActive());
}

TEST_F(EconomyTest, ALevelEndsOnceAndLeavesNothingOfItself) {
  Open(R"yaml(
SilverManager: {SilverCoins: [{ID: 3, button: coin, amount: 2}]}
children:
  coin: {size: [100, 100], Button: }
)yaml");
  constexpr char kSilverFile[] = "Tolv56/Tolv56_LevelSilverManagerData.json";
  // Written while the level is open and still there once the coin is saved, so saving reads the
  // file first and adds this level's entry beside Other.
  WriteStored(kSilverFile, R"({"JSONCoins":[{"key":"Other","values":[1]}]})");
  EXPECT_FALSE(At("coin").IsVisible());
  At("coin").Show();
  Tap("coin");
  EXPECT_EQ(Stored(kSilverFile)["JSONCoins"].Items().size(), 2u);

  Hub().AddCustomStringToSaveData("Done");
  Hub().timerManager->Timer = 59.9f;
  Hub().CompleteLevel();
  Hub().CompleteLevel();
  Controller().OnLevelSkip.Raise();
  Hub().AddCustomStringToSaveData("Late");
  Run(2);
  // Two completions, a skip and a late flag lead to a single end, with 59.9 seconds passed on as
  // 59. The level's own silver entry goes, and Other stays.
  EXPECT_THAT(TakeCalls(), ElementsAre("silver 2", "end 0 after 59"));
  EXPECT_EQ(Record().CurrentLevel, 3);
  EXPECT_EQ(Stored(kSilverFile)["JSONCoins"].ToJson(), R"([{"key":"Other","values":[1]}])");
  Reopen();
  EXPECT_THAT(Hub().Record().customSave, IsEmpty());
  EXPECT_LT(Hub().timerManager->Timer, 1);
}

// A coin that the scene shows again once it is collected (as a reopened level restores what its steps showed) stays
// hidden, and is paid once.
TEST_F(EconomyTest, ACollectedSilverCoinIsNotShownOrPaidAgain) {
  constexpr char kLevel[] = R"yaml(
SilverManager: {SilverCoins: [{ID: 3, button: coin, amount: 2}]}
children:
  coin: {size: [100, 100], Button: }
)yaml";
  Open(kLevel);
  At("coin").Show();
  Tap("coin");
  At("coin").Show();
  Run(0.1f);
  EXPECT_FALSE(At("coin").IsVisible());
  EXPECT_THAT(TakeCalls(), ElementsAre("silver 2"));
  Reopen();
  At("coin").Show();
  Run(0.1f);
  EXPECT_FALSE(At("coin").IsVisible());
}

TEST_F(EconomyTest, ALevelSkipCostsFiveSkips) {
  Open();
  Game().SkipCount = 4;
  Store().ShowLevelSkip.Raise();
  EXPECT_THAT(TakeCalls(), ElementsAre("tab 3", "count pop-up 1"));
  Game().SkipCount = 5;
  Store().ShowLevelSkip.Raise();
  // A skipped level ends with 1, where CompleteLevel gives 0, and the five skips are taken without
  // a question.
  EXPECT_THAT(TakeCalls(), ElementsAre("end 1 after 0"));
  EXPECT_EQ(Game().SkipCount, 0);
}

TEST_F(EconomyTest, TheOwnPagesPayAndMatchEveryStopWithAContinue) {
  withMetaGame_ = false;
  Open();
  // Goes up with a stop and down with a continue, so 0 means that they match. The first hint uses
  // up the 5 coins; the second then leads from the question to the store, and closing the store
  // has to bring the count back to 0. The last pop-up shows no question, so it must not leave the
  // puzzle stopped either.
  int pauses = 0;
  Controller().OnPuzzleStop.Add(this, [&] { ++pauses; });
  Controller().OnPuzzleContinue.Add(this, [&] { --pauses; });
  Game().GoldCoinCount = 5;
  Controller().Request(Help::kHiddenGameHint, 1);
  Run(0.3f);
  EXPECT_EQ(pauses, 1);
  Tap("own_question.accept");
  EXPECT_EQ(granted_.size(), 1u);

  Controller().Request(Help::kHiddenGameHint, 1);
  Run(0.3f);
  Tap("own_question.accept");
  Run(0.3f);
  EXPECT_TRUE(Hub().GetIsInStorePage());
  Tap("own_store.close");
  EXPECT_EQ(pauses, 0);

  Controller().ShowPopUp(data::PopUpPageID::MINIGAME_OUT_OF_MOVES_RESET);
  EXPECT_FALSE(At("own_question").IsVisible());
  EXPECT_EQ(pauses, 0);
}

}  // namespace
}  // namespace tolv::level
