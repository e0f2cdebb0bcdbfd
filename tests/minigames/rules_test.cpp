#include <gmock/gmock.h>

#include "minigames/ball_gates/gate_field.h"
#include "minigames/core/rewards.h"
#include "minigames/core/states.h"
#include "minigames/flap_runner/flap_run.h"
#include "minigames/hex_merge/hex_board.h"
#include "minigames/memory_pairs/pairs_rules.h"

namespace tolv::minigames {
namespace {

using data::MiniGameName;

TEST(MiniGameAwards, TablesPayByColumnAndFlagTheirLastColumn) {
  data::GameData game;
  struct Row {
    int state, puzzleId, award;
  };
  for (const Row row : {Row{1, 1, 5}, {1, 10, 20}, {1, 11, 5}, {1, 0, 5}, {5, 10, 25}, {2, 0, 3}, {2, 28, 25}}) {
    EXPECT_EQ(AwardByTable(row.state, row.puzzleId, game, 0).value, row.award) << row.state << " " << row.puzzleId;
  }
  EXPECT_FALSE(game.EarnCoinsP2OnceCompleted);
  EXPECT_EQ(AwardByTable(2, 29, game, 0).value, 25);
  EXPECT_TRUE(game.EarnCoinsP2OnceCompleted);
  EXPECT_EQ(AwardByTable(2, 6, game, 0).value, 10);  // The second row, once completed.
  EXPECT_EQ(AwardByTable(4, 9, game, 0).value, 25);
  EXPECT_TRUE(game.EarnCoinsP4OnceCompleted);
  EXPECT_EQ(AwardByTable(9, 3, game, 7).value, 7);  // No table: the award stands.
  EXPECT_EQ(CreditedStars(5), 20);
}

// A stored column beyond the table, or below it, must not read past its ends.
TEST(MiniGameAwards, AColumnOutsideTheTableIsClamped) {
  data::GameData game;
  EXPECT_EQ(AwardByTable(3, 57, game, 0).value, 25);
  EXPECT_TRUE(game.EarnCoinsP3OnceCompleted);
  EXPECT_EQ(AwardByTable(4, -3, game, 0).value, 5);
}

TEST(MiniGameResults, TimeGivesScoreAndStarsWithTheirEdges) {
  struct Row {
    int seconds, score, stars;
  };
  for (const Row row : {Row{299, 10000, 3}, {300, 5000, 3}, {599, 5000, 2}, {600, 4000, 2}, {601, 4000, 1}}) {
    const data::MiniGamesData result = MakeResult(4, row.seconds, MiniGameName::BallGear);
    EXPECT_EQ(result.score, row.score) << row.seconds;
    EXPECT_EQ(result.star, row.stars) << row.seconds;
  }
  EXPECT_EQ(TimeOfDayText(3725), "01:02:05");
  EXPECT_EQ(TimeOfDayText(90000), "01:00:00");
}

TEST(MiniGameResults, AQuickerResultReplacesTheSlowerAndOthersStay) {
  std::vector<data::MiniGamesData> results;
  AddResult(results, MakeResult(4, 400, MiniGameName::CardFlipEasy));
  AddResult(results, MakeResult(4, 200, MiniGameName::CardFlipEasy));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].Timing, 200);
  AddResult(results, MakeResult(4, 200, MiniGameName::CardFlipEasy));
  AddResult(results, MakeResult(4, 100, MiniGameName::CardFlipHard));
  EXPECT_EQ(results.size(), 3u);  // An equal time stays, and another game's never counts.

  AddResult(results, MakeResult(2, 900, MiniGameName::CardFlipEasy));
  const auto sorted = SortedResults(results, MiniGameName::CardFlipEasy);
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].LevelNumber, 2);
  EXPECT_EQ(sorted[2].LevelNumber, 4);
}

TEST(MiniGameStates, ScenesNameTheirStatesOnly) {
  EXPECT_EQ(StateOfScene(SceneOfState(9)), 9);
  EXPECT_EQ(StateOfScene("Tolv_EarnedCoins_P7"), 0);  // No game has 7.
  EXPECT_EQ(StateOfScene("Tolv_EarnedCoins_P1x"), 0);
  EXPECT_EQ(FindHubEntry(4)->state, 5);
  EXPECT_EQ(FindHubEntry(5)->state, 10);
  EXPECT_EQ(PackOfState(13), "earnedcoins_p13");
}

// Deals a stage with pairs side by side: cards 0 and 1 are pair 1, 2 and 3 pair 2...
PairsRules Dealt(PairsRules::Variant variant, int stage) {
  PairsRules rules(variant);
  std::vector<int> ids;
  for (int id = 1; id <= rules.PairsOfStage(stage); ++id) ids.insert(ids.end(), {id, id});
  rules.Deal(stage, ids);
  return rules;
}

TEST(MemoryPairs, StagesAndPictureSetsFollowTheLevel) {
  EXPECT_EQ(PairsRules::StageOfLevel(0), 0);
  EXPECT_EQ(PairsRules::StageOfLevel(11), 0);
  EXPECT_EQ(PairsRules::StageOfLevel(100), 9);
  EXPECT_EQ(PairsRules::CategoryOfLevel(1), RandomCatagory::NumberOnly);
  EXPECT_EQ(PairsRules::CategoryOfLevel(11), RandomCatagory::ColorOnly);
  EXPECT_EQ(PairsRules::CategoryOfLevel(100), RandomCatagory::SymbolColorOnly);
  EXPECT_EQ(PairsRules::CategoryOfLevel(57), RandomCatagory::NumberOnly);
  // Above 100 the hard game has faces too.
  EXPECT_EQ(PairsRules::CategoryOfLevel(250), RandomCatagory::SymbolColorOnly);
  EXPECT_EQ(PairsRules(PairsRules::Variant::kEasy).WinningCount(0), 4);
  EXPECT_EQ(PairsRules(PairsRules::Variant::kHard).WinningCount(0), 6);
  EXPECT_EQ(PairsRules(PairsRules::Variant::kHard).WinningCount(9), 24);
}

TEST(MemoryPairs, PairsStayOpenAndAnOpenCardRefusesATap) {
  PairsRules rules = Dealt(PairsRules::Variant::kEasy, 0);
  EXPECT_EQ(rules.Turn(0), PairsRules::Outcome::kFirst);
  EXPECT_EQ(rules.Turn(0), PairsRules::Outcome::kRefused);
  EXPECT_EQ(rules.Turn(1), PairsRules::Outcome::kPair);
  EXPECT_EQ(rules.Turn(2), PairsRules::Outcome::kFirst);
  EXPECT_FALSE(rules.IsWon());
  EXPECT_EQ(rules.Turn(3), PairsRules::Outcome::kPair);
  EXPECT_TRUE(rules.IsWon());
}

TEST(MemoryPairs, AMismatchClosesTheTwoOrInTheHardGameEveryCard) {
  for (const auto variant : {PairsRules::Variant::kEasy, PairsRules::Variant::kHard}) {
    PairsRules rules = Dealt(variant, 1);
    rules.Turn(0);
    rules.Turn(1);
    rules.Turn(2);
    ASSERT_EQ(rules.Turn(4), PairsRules::Outcome::kMismatch);
    rules.CloseAfterMismatch(2, 4);
    EXPECT_EQ(rules.OpenCount(), variant == PairsRules::Variant::kHard ? 0 : 2);
  }
}

}  // namespace
}  // namespace tolv::minigames

namespace tolv::minigames {
namespace {

// A row of five cells, and a second row under its first three: 0 1 2 3 4 / 5 6 7.
HexBoard Strip() { return HexBoard({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {1, 1}, {2, 1}}, 3); }

TEST(HexMerge, ThreeConnectedEqualPiecesMergeIntoTheNextOnTheLastCell) {
  HexBoard board = Strip();
  board.Place(0, 1);
  board.Place(1, 1);
  EXPECT_FALSE(board.MergeAt(1));
  board.Place(5, 1);  // Below 0 and 1.
  const auto merge = board.MergeAt(5);
  ASSERT_TRUE(merge);
  EXPECT_THAT(merge->group, testing::UnorderedElementsAre(0, 1, 5));
  EXPECT_EQ(board.ValueAt(5), 2);
  EXPECT_EQ(board.ValueAt(0), 0);
  EXPECT_FALSE(board.Place(5, 1));  // Taken.
}

TEST(HexMerge, PiecesJoinedOnlyThroughAnotherValueStayApart) {
  HexBoard board = Strip();
  board.Place(0, 1);
  board.Place(1, 2);
  board.Place(2, 1);
  board.Place(3, 1);
  EXPECT_EQ(board.GroupAt(2).size(), 2u);
  EXPECT_FALSE(board.MergeAt(3));
}

TEST(HexMerge, TheHighestValueMergesAwayAndAFullBoardIsFull) {
  HexBoard board = Strip();
  for (const int cell : {0, 1, 2}) board.Place(cell, 3);
  const auto merge = board.MergeAt(2);
  ASSERT_TRUE(merge);
  EXPECT_EQ(merge->value, 0);
  EXPECT_EQ(board.ValueAt(2), 0);
  EXPECT_FALSE(board.IsFull());
  for (int cell = 0; cell < board.CellCount(); ++cell) board.Place(cell, 1 + cell % 2);
  EXPECT_TRUE(board.IsFull());
}

}  // namespace
}  // namespace tolv::minigames

namespace tolv::minigames {
namespace {

// Runs for so long, the figure held about mid-height by flapping whenever it sinks.
FlapRun::Events Fly(FlapRun& run, float seconds, float random01 = 0.5f) {
  FlapRun::Events all;
  for (float t = 0; t < seconds; t += 0.02f) {
    if (run.FigureY() < -60) run.Flap();
    const FlapRun::Events events = run.Step(0.02f, random01);
    all.caught.insert(all.caught.end(), events.caught.begin(), events.caught.end());
    all.over |= events.over;
    all.turned |= events.turned;
  }
  return all;
}

TEST(FlapRunner, SpawnsCoinAtOnceThenEveryEightSecondsWithAnObstacleAfterEachThird) {
  FlapRun::Settings settings;
  settings.figureX = -5000;  // Out of the way: nothing is caught or hit.
  FlapRun run(settings);
  run.Start();
  std::vector<FlapRun::Role> spawned;
  for (float t = 0; t < 8 * 8 - 1; t += 0.02f) {
    const size_t before = run.Things().size();
    if (run.FigureY() < 0) run.Flap();
    run.Step(0.02f, 0.5f);
    if (run.Things().size() > before || (t == 0 && !run.Things().empty())) spawned.push_back(run.Things().back().role);
  }
  using enum FlapRun::Role;
  EXPECT_THAT(spawned, testing::ElementsAre(kCoin, kCoin, kCoin, kObstacle, kCoin, kCoin, kCoin, kObstacle));
}

// What the screen counts down to is what comes: the seconds to the next spawn and whether it is a mine, through the
// turn of the day; before the start and after the end nothing is to come.
TEST(FlapRunner, TheNextSpawnIsForetoldInKindAndTime) {
  // Coins come at the figure's height, so that every fifth clears the field, and mines high above it.
  const FlapRun::Settings settings;
  FlapRun run(settings);
  EXPECT_LT(run.SecondsToNextSpawn(), 0) << "before the start";
  run.Start();
  int spawns = 0;
  for (float t = 0; t < 60 && run.GetState() == FlapRun::State::kRunning; t += 0.02f) {
    const bool mine = run.NextSpawnIsObstacle();
    const float due = run.SecondsToNextSpawn();
    const std::vector<FlapRun::Thing> before = run.Things();
    if (run.FigureY() < -60) run.Flap();
    run.Step(0.02f, mine ? 1.0f : 0.5f);
    // A new thing is one in a pool place that was empty, or held one further on.
    const auto fresh = std::ranges::find_if(run.Things(), [&](const FlapRun::Thing& thing) {
      return std::ranges::none_of(before, [&](const FlapRun::Thing& old) {
        return old.role == thing.role && old.pool == thing.pool && old.x >= thing.x;
      });
    });
    if (fresh == run.Things().end()) continue;
    ++spawns;
    EXPECT_LE(due, 0.02f) << "a spawn at " << t << " s came " << due << " s early";
    EXPECT_GE(due, 0) << "a spawn at " << t << " s while none was due";
    EXPECT_EQ(fresh->role == FlapRun::Role::kObstacle, mine) << "at " << t << " s";
    EXPECT_FLOAT_EQ(run.SecondsToNextSpawn(), settings.spawnSeconds);
  }
  EXPECT_GE(spawns, 6);
  EXPECT_GT(run.Stage(), 0) << "the day turned on the way";
  for (int step = 0; step < 500 && run.GetState() == FlapRun::State::kRunning; ++step) run.Step(0.02f, 0.5f);
  EXPECT_LT(run.SecondsToNextSpawn(), 0) << "after the end";
}

TEST(FlapRunner, EveryFifthCoinClearsTheFieldThenTurnsTheDayAndSpeedsUp) {
  FlapRun::Settings settings;
  settings.spawnHeight = 0;          // Everything comes at the figure's height...
  settings.obstacleSpawnRate = 100;  // ... and only coins.
  FlapRun run(settings);
  run.Start();
  const bool night = run.Night();
  const FlapRun::Events events = Fly(run, 4 * 8 + 5);  // The fifth coin is caught 3.6 s after it comes.
  EXPECT_EQ(run.CoinCount(), 5);
  EXPECT_EQ(events.caught.size(), 5u);
  EXPECT_TRUE(events.turned);
  EXPECT_NE(run.Night(), night);
  EXPECT_EQ(run.Stage(), 1);
  EXPECT_FLOAT_EQ(run.MainSpeed(), settings.speedStages[1]);
}

// Once the run is over nothing more may spawn, even when the last thing leaves the field.
TEST(FlapRunner, TheGroundEndsTheRunAndNothingSpawnsAfterwards) {
  FlapRun run;
  run.Start();
  FlapRun::Events events;
  for (int step = 0; step < 200 && !events.over; ++step) events = run.Step(0.02f, 0.5f);
  ASSERT_TRUE(events.over);
  EXPECT_EQ(run.GetState(), FlapRun::State::kOver);
  run.Flap();
  for (int step = 0; step < 2000; ++step) EXPECT_FALSE(run.Step(0.02f, 0.5f).flapped);
  EXPECT_TRUE(run.Things().empty());
  EXPECT_FALSE(run.Spawning());
  run.Reset();
  EXPECT_EQ(run.GetState(), FlapRun::State::kReady);
}

}  // namespace
}  // namespace tolv::minigames

namespace tolv::minigames {
namespace {

GateStage TwoBuckets() {
  GateStage stage;
  stage.balls = {0, 1};
  stage.buckets = {{-1, 0}, {1, 1}};
  WheelData wheel;
  wheel.left.to = {"bucket", 0};
  wheel.right.to = {"bucket", 1};
  stage.wheels = {wheel};
  return stage;
}

TEST(BallGates, ABallWaitsInItsCupUntilAGateLetsItOut) {
  GateField field(TwoBuckets());
  field.Step(GateField::kFirstThrowSeconds + GateField::kFallSeconds + 0.01f);
  ASSERT_EQ(field.Balls()[0].where, GateField::Ball::Where::kCup);
  EXPECT_TRUE(field.Open(0, 0));
  EXPECT_FALSE(field.Open(0, 1));  // A gate is still turning.
  field.Step(0.01f);
  field.Step(GateField::kFallSeconds);
  EXPECT_EQ(field.Filled()[0], 1);
  EXPECT_TRUE(field.CanPlay());
}

TEST(BallGates, AWrongBucketFailsAndASecondBallOverfillsOne) {
  GateField field(TwoBuckets());
  field.Step(GateField::kFirstThrowSeconds + GateField::kFallSeconds + 0.01f);
  field.Open(0, 1);
  GateField::Events events;
  for (int step = 0; step < 100 && !events.failed; ++step) events = field.Step(0.02f);
  EXPECT_TRUE(events.failed);
  EXPECT_FALSE(field.CanPlay());
  EXPECT_FALSE(field.Open(0, 0));
}

TEST(BallGates, ALinkedGateOpensAlongAndALockedOneNever) {
  GateStage stage = TwoBuckets();
  stage.wheels[0].left.links = {{0, 1}};
  stage.wheels[0].right.locked = true;
  GateField field(stage);
  EXPECT_FALSE(field.Open(0, 1));
  field.Step(0.6f);
  EXPECT_TRUE(field.Open(0, 0));
  EXPECT_TRUE(field.IsOpen(0, 0));
  EXPECT_FALSE(field.IsOpen(0, 1));  // Locked, also as a link.
}

}  // namespace
}  // namespace tolv::minigames
