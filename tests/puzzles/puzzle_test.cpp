/*
 * Drives whole game frames by simulated taps and time, with a tiny board won by three taps as the
 * puzzle. A test opens a level through OpenGame or OpenLevel, then Watch counts completions, opens
 * the frame and lets half a second pass. Taps go through the pointer, and the frame's cards,
 * counters and flags are read back by path. A win outlasts one opening of the level, so the
 * looping tests remove the Won flag before a later case needs an unwon game.
 */
#include "puzzles/puzzle.h"

#include "engine/ui/pointer_handlers.h"
#include "level/core/economy/tolv_data_manager.h"
#include "level/core/economy/tolv_game_manager.h"
#include "level/interaction/frames/game_frame.h"
#include "level/interaction/frames/puzzle_challenge_script.h"
#include "level/level_fixture.h"

namespace tolv::puzzles {
namespace {

using namespace level;

// Won by the third tap.
class ThreeTaps : public Puzzle, public TapHandler {
 public:
  using Puzzle::Lose;
  void OnTap(const PointerEvent&) override {
    if (!CanPlay()) return;
    // The tap is counted before EndMove, so the move is judged with the new count and the third
    // tap is the one that wins.
    ++taps;
    EndMove();
  }
  int taps = 0;

 protected:
  void ResetBoard() override { taps = 0; }
  bool IsSolved() const override { return taps == 3; }
};
TOLV_COMPONENT(ThreeTaps);

class FrameTest : public LevelFixture {
 protected:
  // The doubled braces are fmt escapes for single ones in the YAML. The text in with lands at the
  // end of the template's own arguments, so "moves: 3" adds a budget. The prize starts inactive
  // and is shown by the settled action.
  void OpenGame(std::string_view kind, std::string_view with = "") {
    OpenLevel(fmt::format(R"(
children:
  prize: {{active: false}}
  game:
    use: kit/templates/level/{}
    with: {{flag: Won, instruction: Frame_Rules, settled: [prize.Show], {}}}
    children: {{.view.board: {{ThreeTaps: }}}}
)",
                          kind, with));
    Watch();
  }
  void Watch() {
    completions_ = 0;
    // The handler belongs to the frame of the level open now, so a reopened level needs another
    // Watch. It is added before Open so that a completion during opening would be counted too.
    Game().onCompleted.Add(this, [this] { ++completions_; });
    Game().Open();
    Run(0.5f);
  }
  void TapBoard(int times) {
    for (; times > 0; --times) Tap("game.board");
  }
  // Waits for a card to come up before tapping its option, then for the card to go. That is two
  // seconds in all, which counts in tests that have a clock running.
  void Choose(std::string_view option) {
    Run(0.4f);
    Tap(option);
    Run(1.6f);
  }
  static GameFrame& Game() { return The<GameFrame>("game"); }
  static ThreeTaps& Board() { return The<ThreeTaps>("game.board"); }
  static int Gold() { return Container().GameManager->tolvDataManager->tolvGameData.GoldCoinCount; }
  static bool Shown(std::string_view path) { return At(path).IsVisible(); }

  int completions_ = 0;
};

TEST_F(FrameTest, AWinCompletesOnceWhateverIsPressedMeanwhile) {
  OpenGame("puzzle", "moves: 3");
  TapBoard(3);
  EXPECT_TRUE(Hub().HasFlag("Won"));
  EXPECT_FALSE(Shown("game.out_of_moves")) << "the winning move was also the last";
  EXPECT_EQ(TextOf("game.moves.amount"), "0") << "the winning move counts as a move too";
  // The first tap on the won board ends its moment in view at once; nothing pressed then or later completes it again.
  for (const char* name : {"game.board", "game.skip", "game.reset", "game.leave"}) Tap(name);
  // Asks for a skip directly as well, since the taps above may no longer reach the skip button.
  Board().SkipLevel();
  EXPECT_EQ(completions_, 1);
  Run(3);
  EXPECT_EQ(completions_, 1);
  EXPECT_EQ(Board().taps, 3);
  EXPECT_FALSE(Shown("game.view"));
  EXPECT_TRUE(Shown("prize"));
}

// Even a mechanic that would complete at once leaves its won board in view for a moment, its line saying that it is
// solved and the solved mark standing over the board's foot; a skipped board keeps its instruction and gets no mark.
TEST_F(FrameTest, AWonBoardStaysInViewForAMomentAndSaysSo) {
  OpenLevel(R"(
children:
  game:
    use: kit/templates/level/puzzle
    with: {flag: WonAtOnce, instruction: Frame_Rules}
    children: {.view.board: {ThreeTaps: {completionDelay: 0}}}
)");
  Watch();
  EXPECT_FALSE(Shown("game.view.solved"));
  TapBoard(3);
  // The two checks bracket the moment in view: nothing has completed after 1.2 s, and one
  // completion has come 0.6 s later, although the board's own delay is 0.
  Run(1.2f);
  EXPECT_EQ(completions_, 0);
  EXPECT_TRUE(Shown("game.view.board"));
  EXPECT_EQ(TextOf("game.instruction.words"), "Solved!");
  EXPECT_TRUE(Shown("game.view.solved"));
  EXPECT_EQ(TextOf("game.view.solved.words"), "Solved!");
  Run(0.6f);
  EXPECT_EQ(completions_, 1);
  EXPECT_FALSE(Shown("game.view"));
  EXPECT_FALSE(At("game.view.solved").IsActive()) << "the mark goes with its board";

  OpenGame("puzzle");
  Tap("game.skip");
  Run(0.5f);
  EXPECT_NE(TextOf("game.instruction.words"), "Solved!");
  EXPECT_FALSE(Shown("game.view.solved"));
  Run(1.5f);
  EXPECT_EQ(completions_, 1);
}

TEST_F(FrameTest, AScreenCoversTheRoomAtOnceAndOnlyItsBoardFadesIn) {
  OpenGame("mini_game");
  Game().Close();
  Run(1);
  // The frame is closed and opened again because Watch has already let half a second pass, by
  // which time the fade would be over.
  Game().Open();
  Run(0.1f);
  EXPECT_EQ(At("game.view").alpha, 1);
  EXPECT_LT(At("game.view.board").alpha, 1);
  Run(0.5f);
  EXPECT_EQ(At("game.view.board").alpha, 1);
}

TEST_F(FrameTest, AWinSurvivesQuittingBeforeItsCompletion) {
  OpenGame("puzzle");
  TapBoard(3);
  // No time runs between the winning tap and this, so completion has not come yet and the prize
  // must follow from what was saved.
  Reopen();
  EXPECT_TRUE(Shown("prize"));
  EXPECT_TRUE(Game().isCompleted);
}

TEST_F(FrameTest, PausesNestAndASkipWorksInsideOne) {
  OpenGame("puzzle");
  // The frame is paused here and once more by the rules card. Closing the card lifts one pause, so
  // the tap on the board still counts for nothing.
  Game().Stop();
  Tap("game.rules");
  Choose("game.rules_card.close");
  TapBoard(1);
  EXPECT_EQ(Board().taps, 0);
  Tap("game.skip");
  Run(1.1f);
  EXPECT_EQ(completions_, 1);
}

TEST_F(FrameTest, TheRulesGoAtATapBesideThem) {
  for (const char* kind : {"puzzle", "mini_game"}) {
    SCOPED_TRACE(kind);
    OpenGame(kind);
    Tap("game.rules");
    Run(0.4f);
    ASSERT_TRUE(Shown("game.rules_card"));
    // A point 20 units in from the dim's lowest corner lies on the dim but beside the card.
    const Vec2 corner = At("game.rules_card.dim").WorldBounds().min + Vec2{20, 20};
    Touch(corner, corner);
    Run(1.6f);
    EXPECT_FALSE(Shown("game.rules_card"));
  }
}

TEST_F(FrameTest, ClosingResetsBoardAndBudget) {
  OpenGame("puzzle", "moves: 9");
  TapBoard(2);
  EXPECT_EQ(TextOf("game.moves.amount"), "7");
  Tap("game.leave");
  // Opens the same frame again without reloading the level, so the fresh board and the full budget
  // come from the closing itself.
  Watch();
  EXPECT_EQ(Board().taps, 0);
  EXPECT_EQ(TextOf("game.moves.amount"), "9");
}

TEST_F(FrameTest, EachWayOutOfMovesWorks) {
  // With a budget of 2 spent, more_moves keeps the two taps and leaves 5 moves, while start_again
  // clears the board and gives back 2. No value for moves means that the counter is hidden.
  const struct {
    const char* option;
    int taps;
    std::optional<int> moves;
  } kCases[] = {
      {"more_moves", 2, 5}, {"start_again", 0, 2}, {"give_up", 2, std::nullopt}, {"unlimited", 2, std::nullopt}};
  for (const char* kind : {"puzzle", "mini_game"}) {
    for (const auto& [option, taps, moves] : kCases) {
      SCOPED_TRACE(fmt::format("{} {}", kind, option));
      OpenGame(kind, "moves: 2");
      data::DataManager::Get().wallet.AddGoldCoinCount(20, 0);
      TapBoard(2);
      ASSERT_TRUE(Shown("game.out_of_moves"));
      EXPECT_FALSE(Board().CanPlay());
      Choose(fmt::format("game.{}", option));
      EXPECT_FALSE(Shown("game.out_of_moves"));
      EXPECT_EQ(Board().taps, taps);
      if (std::string_view(option) == "give_up") {
        EXPECT_EQ(completions_, 1);
        EXPECT_FALSE(Shown("game.view"));
        Hub().RemoveCustomStringFromSaveData("Won");
        continue;
      }
      EXPECT_TRUE(Board().CanPlay());
      EXPECT_EQ(Shown("game.moves") ? std::optional(std::stoi(TextOf("game.moves.amount"))) : std::nullopt, moves);
    }
    // The last case chose unlimited, so two more taps on a budget of 2 must leave the reopened
    // board playable.
    Reopen();
    Watch();
    TapBoard(2);
    EXPECT_TRUE(Board().CanPlay()) << "no limit is kept";
  }
}

TEST_F(FrameTest, TheClockWaitsWhilePausedAndOffersMoreTime) {
  for (const char* kind : {"puzzle", "mini_game"}) {
    SCOPED_TRACE(kind);
    OpenGame(kind, "seconds: 4");
    data::DataManager::Get().wallet.AddGoldCoinCount(20, 0);
    Tap("game.rules");
    // Ten seconds under the rules card would use up the four-second clock more than twice over if
    // it ran while paused.
    Run(10);
    Choose("game.rules_card.close");
    EXPECT_FALSE(Shown("game.out_of_moves"));
    Run(2);
    Choose("game.more_time");
    EXPECT_EQ(TextOf("game.time.amount"), "00:00:02");
    Run(3);
    Choose("game.give_up");
    EXPECT_EQ(completions_, 1);
    Hub().RemoveCustomStringFromSaveData("Won");
  }
  // 3725 is 1 x 3600 + 2 x 60 + 5, and the fraction is dropped, not rounded up.
  EXPECT_EQ(ClockText(3725.9f), "01:02:05");
}

TEST_F(FrameTest, OnlyAnAcceptedAndSolvedChallengePays) {
  // The gain is measured from before the answer, so it includes the price of accepting: a skipped
  // challenge ends 10 down, a solved one 5 down, and a declined one costs nothing.
  const struct {
    const char* answer;
    bool skip;
    int gain;
  } kCases[] = {{"accept", false, -5}, {"accept", true, -10}, {"decline", false, 0}};
  int id = 0;
  for (const auto& [answer, skip, gain] : kCases) {
    OpenGame("puzzle", fmt::format("seconds: 60, offer: true, id: {}", ++id));
    data::DataManager::Get().wallet.AddGoldCoinCount(20, 0);
    Run(0.1f);
    const int before = Gold();
    Choose(fmt::format("game.{}", answer));
    // A gain other than 0 marks the accepted cases, and the clock shows in those alone.
    EXPECT_EQ(Shown("game.time"), gain != 0);
    skip ? Tap("game.skip") : TapBoard(3);
    Run(5);
    EXPECT_EQ(Gold() - before, gain) << answer;
    Hub().RemoveCustomStringFromSaveData("Won");
  }
}

TEST_F(FrameTest, ALostMiniGameStartsAgainAndHearsEachPauseOnce) {
  OpenGame("mini_game");
  for (int round = 0; round < 2; ++round) {
    TapBoard(1);
    Board().Lose();
    Run(0.1f);
    // A continue signal from outside must not lift the pause of a lost game; that takes the
    // player's own choice.
    Container().GameManager->OnMiniGameContinue.Raise();
    EXPECT_TRUE(Game().IsPaused());
    Choose("game.try_again");
    EXPECT_EQ(Board().taps, 0);
    EXPECT_TRUE(Board().CanPlay());
    Choose("game.reset");
  }
  // Two lost rounds have gone before, so a frame that subscribed again at each restart would count
  // more than one stop here.
  int stops = 0;
  Game().onStop.Add(this, [&] { ++stops; });
  Container().GameManager->OnMiniGameStop.Raise();
  EXPECT_EQ(stops, 1);
}

TEST_F(FrameTest, AFrameWithoutItsLineOfWhatToDoIsRefused) {
  for (const char* kind : {"puzzle", "mini_game", "solving"}) {
    Problems problems;
    // The scene names its template and passes no arguments. Parsing it is not what fails: the
    // exception is expected from InstantiateFrom.
    const Value scene = Value::ParseYaml(fmt::format("use: kit/templates/level/{}", kind), "frame.yaml", problems);
    EXPECT_THAT([&] { InstantiateFrom(scene, World::Get().Root(), "frame"); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("needs an instruction")))
        << kind;
  }
}

}  // namespace
}  // namespace tolv::puzzles
