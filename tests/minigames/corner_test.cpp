#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "level/core/save/save_manager.h"
#include "minigames/ball_gates/ball_gates.h"
#include "minigames/ball_gates/gate_router.h"
#include "minigames/core/bridge.h"
#include "minigames/core/states.h"
#include "minigames/flap_runner/flap_runner.h"
#include "minigames/hex_merge/hex_merge.h"
#include "minigames/memory_pairs/memory_pairs.h"
#include "minigames/pages/board.h"
#include "minigames/pages/level_list.h"
#include "minigames/slide_path/slide_path.h"
#include "platform/device/device.h"
#include "platform/device/preferences.h"
#include "platform/platform.h"
#include "playtest/menu_steps.h"
#include "playtest/minigames.h"
#include "startup/loading_page.h"

namespace tolv::playtest {
namespace {

using data::DataManager;

TEST(MiniGames, EasyMemoryLevelOnePaysTwentyStarsAndNoGoldAndShowsItsResult) {
  Driver driver;
  PlayMiniGame(driver, "memory", false, {});
  const data::GameData& game = DataManager::Get().gameData;
  EXPECT_EQ(game.TotalStarCount, 20);
  EXPECT_EQ(game.GoldCoinCount, 0);
  EXPECT_EQ(game.LastCompletedMinigame.LevelNumber, 1);
  EXPECT_EQ(game.LastCompletedMinigame.minigameName, data::MiniGameName::CardFlipEasy);
  EXPECT_TRUE(driver.Shows("Level 1 done"));
  // The big stars rate the time, with the score that the rule promises, and say that they are not the stars paid.
  EXPECT_TRUE(driver.Shows("Rating of your time: 3 of 3, a score of 10000. It adds no stars: only the stars won do."));
  // and they are drawn apart from the star of the currency, which the figure of stars won shows.
  const auto picture = [&](const char* name) { return driver.Find(name)->Get<engine::Image>()->picture; };
  EXPECT_NE(picture("star2.earned"), picture("won.emblem"));
  EXPECT_EQ(picture("won.emblem"), picture("stars_held.icon"));
  // The balances, keys among them as nowhere else in the corner, are named, and stand clear of the result.
  const engine::Rect result = driver.Find("result")->WorldBounds();
  for (const auto& [balance, name] : {std::pair{"keys", "Keys"}, {"stars_held", "Stars"}, {"gold", "Gold coins"}}) {
    const Object* caption = driver.Find(fmt::format("balances.{}.name", balance));
    ASSERT_TRUE(caption) << balance;
    EXPECT_EQ(caption->Get<Label>()->PlainText(), name);
    EXPECT_FALSE(caption->WorldBounds().Overlaps(result)) << balance;
  }

  // The level list marks it, and the next level comes with six cards over the menu.
  driver.Tap("ways.levels");
  driver.Wait(1);
  EXPECT_TRUE(driver.Find("l1.stars.s3"));
  driver.Tap("level_list.close");
  driver.Tap("ways.next");
  driver.Expect("the next level", [] { return InMiniGame("memory") && FindByType<minigames::MemoryPairs>(); });
  driver.Wait(1);
  EXPECT_EQ(FindByType<minigames::MemoryPairs>()->Level(), 2);
  EXPECT_EQ(FindByType<minigames::MemoryPairs>()->Rules().CardCount(), 6);
}

// Home leads back to the list of games from a level's result page as from an endless run, and the stars won are in
// the menu's bar and the store's, where a tap on them opens the piggy bank that they fill.
TEST(MiniGames, EveryHomeLeadsBackToTheGamesAndTheStarsAreInTheMenuAndTheStore) {
  Driver driver;
  PlayMiniGame(driver, "memory", false, {});
  driver.Tap("ways.home");
  driver.Expect("the games", [&] { return !driver.Shows("Level 1 done") && driver.PointOn("all_games"); });
  // The games' own count of stars leads to the piggy bank too, and back to the games.
  driver.Tap("mini_game_hub.content.stars");
  driver.Expect("the piggy bank", [&] { return driver.PointOn("piggy_shelf.tier1").has_value(); });
  // Its foot says what fills it, over the note on the silver currencies that the other tabs show.
  const Object* note = driver.Find("piggy_view.piggy_note");
  ASSERT_TRUE(note && note->IsVisible());
  EXPECT_TRUE(driver.Shows("The stars you win in the mini games fill these goals"));
  EXPECT_TRUE(note->WorldBounds().Overlaps(driver.Find("store_page.silver_note")->WorldBounds()));
  driver.Tap("free_tab");
  driver.Wait(0.3f);
  EXPECT_FALSE(driver.Shows("The stars you win in the mini games fill these goals"));
  driver.Tap("store_page.close");
  driver.Expect("the games again", [&] { return driver.PointOn("all_games").has_value(); });
  driver.Tap("mini_game_hub.close");
  driver.Wait(0.5f);
  EXPECT_EQ(driver.Find("top_bar.stars.amount")->Get<engine::Label>()->PlainText(), "20");
  driver.Tap("top_bar.stars");
  driver.Expect("the piggy bank", [&] { return driver.PointOn("piggy_shelf") || driver.Find("piggy_shelf"); });
  EXPECT_EQ(driver.Find("balances.stars.amount")->Get<engine::Label>()->PlainText(), "20");
  driver.Tap("store_page.close");
  driver.Wait(0.5f);

  // An endless run's home comes to the same place: the games, on the page of all games it was started from.
  // Left midway, it says what the run paid.
  EnterMiniGame(driver, "hex");
  driver.Tap("bar.home");
  driver.Expect("the games", [&] { return !InMiniGame("hex") && driver.PointOn("grid.hex"); });
  driver.Expect("what the run paid", [&] { return driver.Shows("You left Hex merge: the run paid no stars."); });
  // The note stands clear of the page's title and of its counters.
  const engine::Rect toast = driver.Find("mini_game_hub.left_run")->WorldBounds();
  for (const char* clear : {"older_hub.panel.ribbon", "refills.lives"}) {
    const Object* object = driver.Find(clear);
    ASSERT_TRUE(object) << clear;
    EXPECT_FALSE(toast.Overlaps(object->WorldBounds())) << clear;
  }
  driver.Tap("older_hub.close");
  driver.Expect("the games", [&] { return driver.PointOn("all_games").has_value(); });
}

// Play is answered in the frames of the tap itself: the loading page stands over the hub, not a faint shade of it.
TEST(MiniGames, PlayIsAnsweredAtOnceByTheLoadingPage) {
  Driver driver;
  StartAtQuietMenu(driver);
  driver.Tap("mini_games");
  driver.Wait(0.5f);
  driver.Tap("list.memory_easy");
  driver.Wait(0.3f);
  driver.Tap("stage.play");
  const Object& cover = *startup::LoadingPage::Get().LoadingPageObject;
  EXPECT_TRUE(cover.IsActive());
  EXPECT_GE(cover.alpha, 0.8f);
}

// A game is its row in the table of states and its folder: the row alone gives it its button in each hub it is
// placed in, under its name and with its title, and its name in the driver.
TEST(MiniGames, EveryGameOfTheTableHasItsButtonsAndItsDriverEntry) {
  Driver driver;
  StartAtQuietMenu(driver);
  driver.Tap("mini_games");
  driver.Wait(0.5f);
  const std::vector<std::string> names = MiniGameNames();
  const auto titled = [&](const std::string& button, std::string_view title) {
    const Object* name = driver.Find(button + ".name");
    return name && name->Get<engine::Label>()->key == title;
  };
  for (const minigames::MiniGameState& row : minigames::AllStates()) {
    if (row.hubPlace == 0 && row.olderHubPlace == 0) continue;
    EXPECT_THAT(names, testing::Contains(std::string(row.name))) << row.state;
    if (row.hubPlace == 0) continue;
    const std::string button = fmt::format("list.{}", row.entry);
    EXPECT_TRUE(driver.PointOn(button)) << button;
    EXPECT_TRUE(titled(button, row.title)) << button;
  }
  driver.Tap("all_games");
  driver.Wait(0.5f);
  for (const minigames::MiniGameState& row : minigames::AllStates()) {
    if (row.olderHubPlace == 0) continue;
    const std::string button = fmt::format("grid.{}", row.entry);
    EXPECT_TRUE(driver.PointOn(button)) << button;
    EXPECT_TRUE(titled(button, row.title)) << button;
  }
}

TEST(MiniGames, AWrongPairInTheHardGameClosesEveryCard) {
  Driver driver;
  PlayMiniGame(driver, "memory-hard", true, {});
  EXPECT_EQ(FindByType<minigames::MemoryPairs>()->Rules().OpenCount(), 0);
}

// Home takes the game off the menu, which is live again: a second start must not find the loading page busy.
TEST(MiniGames, HomeLeavesTheMenuReadyForTheNextGame) {
  Driver driver;
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "memory");
  driver.Tap("bar.home");
  driver.Wait(1);
  EXPECT_FALSE(InMiniGame("memory"));
  driver.Tap("mini_game_hub.close");
  driver.Wait(0.5f);
  EnterMiniGame(driver, "memory-hard");
  EXPECT_TRUE(InMiniGame("memory-hard"));
}

TEST(MiniGames, TheHubRemembersItsChoiceAcrossARestart) {
  Driver driver;
  // The list lights the chosen game's button, and that one only.
  const auto lit = [&] {
    std::vector<std::string> names;
    for (const Object* entry : driver.Find("mini_game_hub.content.games.list")->Children()) {
      const Object* chosen = entry->Find("chosen");
      if (chosen && chosen->IsVisible()) names.push_back(entry->name);
    }
    return names;
  };
  StartAtQuietMenu(driver);
  driver.Tap("mini_games");
  driver.Wait(0.5f);
  EXPECT_THAT(lit(), testing::IsEmpty());
  driver.Tap("list.memory_easy");
  driver.Tap("list.memory_hard");
  EXPECT_THAT(lit(), testing::ElementsAre("memory_hard"));
  driver.Restart();
  StartAtQuietMenu(driver);
  driver.Tap("mini_games");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("Memory pairs: hard"));
  EXPECT_THAT(lit(), testing::ElementsAre("memory_hard"));
  driver.Tap("stage.play");
  driver.Expect("the hard game", [] { return InMiniGame("memory-hard"); });
}

// Each game keeps its own record; reopening one in the same run keeps what is in memory.
TEST(MiniGames, TheBridgeKeepsOneRecordAGameAndItsStrings) {
  Driver driver;
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "memory");
  auto* bridge = FindByType<minigames::EarnedCoinsPuzzleManager>();
  bridge->SaveCurrentEarnedCoinsPuzzleState(7);
  bridge->AddCustomStringToSaveData("seen");
  bridge->AddCustomStringToSaveData("seen");
  EXPECT_EQ(level::SaveManager::Get().earnedCoinsPuzzleManagerData.customSave, std::vector<std::string>{"seen"});
  driver.Tap("bar.home");
  driver.Wait(1);
  driver.Restart();
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "memory-hard");
  EXPECT_EQ(FindByType<minigames::MemoryPairs>()->Level(), 1);
  driver.Tap("bar.home");
  driver.Wait(1);
  driver.Tap("mini_game_hub.close");
  EnterMiniGame(driver, "memory");
  EXPECT_EQ(FindByType<minigames::MemoryPairs>()->Level(), 7);
  EXPECT_TRUE(FindByType<minigames::EarnedCoinsPuzzleManager>()->HasCustomString("seen"));
}

// What a game answers is its own: the bridge calls it, nothing is wired in the scene. A game that does not answer
// what its record's row asks for is refused as its scene loads, rather than left locked before a panel that never
// goes; one that does loads.
TEST(MiniGames, AGameThatDoesNotAnswerWhatItsSceneNeedsIsRefusedAtLoad) {
  Driver driver;
  StartAtQuietMenu(driver);
  const auto load = [](const char* record) {
    Problems problems;
    const Value scene = Value::ParseYaml(
        fmt::format("EarnedCoinsPuzzleManager: {{CurrentPuzzleName: {}}}\nchildren:\n  game: {{HexMerge: {{}}}}",
                    record),
        "test.yaml", problems);
    EXPECT_TRUE(problems.IsEmpty()) << problems.Text();
    try {
      InstantiateFrom(scene, World::Get().Root(), "a_game").Destroy();
      return std::string();
    } catch (const std::exception& refused) {
      return std::string(refused.what());
    }
  };
  // Hex merge answers a reset; the falling fruit's record also needs a continue and hints.
  EXPECT_THAT(load("FruitGame"), testing::HasSubstr("does not answer continue, hints"));
  EXPECT_THAT(load("HexMerge"), testing::Not(testing::HasSubstr("does not answer")));
}

// The bridge's forwarder comes in a frame after the bridge; what a game asks before then arrives once it is there.
TEST(MiniGames, ACallMadeBeforeTheBridgeIsReadyArrivesOnceItIs) {
  Driver driver;
  StartAtQuietMenu(driver);
  const int stars = DataManager::Get().gameData.TotalStarCount;
  Problems problems;
  const Value bridgeOnly =
      Value::ParseYaml("EarnedCoinsPuzzleManager: {CurrentPuzzleName: EasyMemoryGame}", "test.yaml", problems);
  ASSERT_TRUE(problems.IsEmpty()) << problems.Text();
  Object& scene = InstantiateFrom(bridgeOnly, World::Get().Root(), "early_game");
  auto* bridge = scene.Get<minigames::EarnedCoinsPuzzleManager>();
  ASSERT_TRUE(bridge && !bridge->EarnCoinManager);
  bridge->AddStar(2);
  bridge->AddStar(3);
  EXPECT_EQ(DataManager::Get().gameData.TotalStarCount, stars);
  driver.Wait(0.5f);
  ASSERT_TRUE(bridge->EarnCoinManager);
  EXPECT_EQ(DataManager::Get().gameData.TotalStarCount, stars + 5);
}

TEST(MiniGames, TheLevelListShowsTheLastResultOfALevelAndOnlyItsGame) {
  Driver driver;
  StartAtQuietMenu(driver);
  auto& results = DataManager::Get().gameData.miniGames;
  results.push_back({4, 400, 5000, 2, data::MiniGameName::CardFlipEasy});
  results.push_back({4, 700, 4000, 1, data::MiniGameName::CardFlipEasy});
  results.push_back({5, 100, 10000, 3, data::MiniGameName::CardFlipHard});
  driver.Tap("mini_games");
  driver.Wait(0.5f);
  driver.Tap("list.memory_easy");
  driver.Tap("stage.levels");
  driver.Wait(1);
  // The second star that the first record showed stays, as the list never hides one.
  EXPECT_TRUE(driver.Find("l4.stars.s2"));
  EXPECT_FALSE(driver.Find("l4.stars.s3"));
  EXPECT_FALSE(driver.Find("l5.stars"));
}

// The corner shows all its games at once, none below the fold; a game with levels ends each on the result page
// once its stars are collected, whichever game it is; a win gives one number, its stars.
TEST(MiniGames, TheCornerShowsEveryGameAndEveryLevelEndsOnTheResultPage) {
  {
    Driver driver;
    StartAtQuietMenu(driver);
    driver.Tap("mini_games");
    driver.Wait(0.5f);
    const char* entries[] = {"memory_easy", "falling", "gates",   "memory_hard",     "hexa", "slide", "boxes",
                             "flap",        "hex",     "bubbles", "bubbles_endless", "tiles"};
    for (const char* entry : entries) EXPECT_TRUE(driver.PointOn(fmt::format("list.{}", entry))) << entry;
    const engine::Rect all = driver.Find("all_games")->WorldBounds();
    for (const char* entry : entries)
      EXPECT_FALSE(driver.Find(fmt::format("list.{}", entry))->WorldBounds().Overlaps(all)) << entry;
    // A game's list of levels is the map of levels, here as on the result page; the podium is the board of times.
    driver.Tap("list.falling");
    driver.Wait(0.3f);
    const Object* levels = driver.Find("stage.levels.icon");
    ASSERT_TRUE(levels);
    EXPECT_EQ(std::string(levels->Get<engine::Image>()->picture), "pages/minigames/art/icon_levels");
  }
  // Falling fruit used to go straight on to its next level: now it ends as memory pairs does, with its list of levels
  // a tap away there too.
  Driver driver;
  PlayMiniGame(driver, "falling", false, {}, [&] {
    driver.Tap("ways.levels");
    driver.Expect("its levels", [&] { return driver.Find("level_list.l1.stars") != nullptr; });
    EXPECT_EQ(driver.Find("level_list.heading")->FindAllBelow<Label>().front()->PlainText(), "Falling fruit");
    driver.Tap("level_list.close");
    driver.Wait(0.5f);
  });
  EXPECT_EQ(DataManager::Get().gameData.LastCompletedMinigame.LevelNumber, 1);
  EXPECT_FALSE(driver.Find("win.award"));
}

// A player turns the second card of a pair before the first has finished turning: the tap is kept, not dropped. The
// result page then rates the time at once, and every game's result page has its buttons in the same places, over the
// game's own room.
TEST(MiniGames, QuickTapsAreKeptAndEveryResultPageLooksAlikeInItsGamesRoom) {
  const auto places = [](Driver& driver) {
    std::vector<engine::Rect> found;
    for (const char* name : {"ways.home", "ways.times", "ways.next"}) {
      const Object* button = driver.Find(name);
      if (!button) driver.Fail(fmt::format("no {}", name));
      found.push_back(button->WorldBounds());
    }
    return found;
  };
  const auto backdrop = [](Driver& driver) {
    return std::string(driver.Find("backdrop")->Get<engine::Image>()->picture);
  };
  std::vector<engine::Rect> memoryPlaces;
  {
    Driver driver;
    StartAtQuietMenu(driver);
    EnterMiniGame(driver, "memory");
    driver.Wait(1);
    const minigames::PairsRules& rules = FindByType<minigames::MemoryPairs>()->Rules();
    for (int id = 1; 2 * (id - 1) < rules.CardCount(); ++id) {
      std::string second;
      for (int card = 0; card < rules.CardCount(); ++card) {
        if (rules.PairOf(card) != id) continue;
        second = fmt::format("card{}", card + 1);
        driver.Tap(second);
        driver.Wait(0.1f);
      }
      // The second card turns beside the first, not after it.
      driver.Wait(0.1f);
      EXPECT_TRUE(driver.Find(second)->At("face").IsActive()) << "pair " << id;
      driver.Wait(0.5f);
      EXPECT_EQ(rules.OpenCount(), 2 * id) << "pair " << id;
    }
    driver.Reach("win.collect");
    // The win's panel says that a second page, the result, follows it: it is not a second win.
    EXPECT_TRUE(driver.Shows("Your time and its rating come next."));
    driver.Tap("win.collect");
    // Collect leads on at once: no wait on the win's panel while its stars fly, and the bar counts them.
    driver.Wait(0.1f);
    EXPECT_FALSE(driver.Find("win.collect"));
    driver.ExpectScene(minigames::EarnedCoinsPuzzleManager::kResultScene);
    const Object* stars = driver.Find("stars_held.amount");
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->Get<Label>()->PlainText(), "20");
    driver.Wait(0.4f);
    for (int star = 1; star <= 3; ++star)
      EXPECT_TRUE(driver.Find(fmt::format("star{}.earned", star))->IsActive()) << star;
    driver.Wait(1);  // the panel has come in
    memoryPlaces = places(driver);
    EXPECT_EQ(backdrop(driver), "pages/minigames/art/card_table");
    EXPECT_TRUE(driver.Find("ways.levels")->IsVisible());
  }
  Driver driver;
  bool checked = false;
  PlayMiniGame(driver, "falling", false, {}, [&] {
    driver.Wait(1);
    EXPECT_EQ(places(driver), memoryPlaces);
    EXPECT_EQ(backdrop(driver), "pages/minigames/art/falling_orchard");
    const Object* levels = driver.Find("ways.levels");
    EXPECT_TRUE(levels && levels->IsVisible()) << "its list of levels, as memory pairs has";
    checked = true;
  });
  EXPECT_TRUE(checked);
}

// Before Play the hub says whether a game is levels or an endless run, and what it pays; an endless run shows its
// score, the stars it has paid so far.
TEST(MiniGames, TheHubSaysWhatKindOfGameItIsAndAnEndlessRunShowsItsScore) {
  {
    Driver driver;
    StartAtQuietMenu(driver);
    driver.Tap("mini_games");
    driver.Wait(0.5f);
    const std::pair<const char*, const char*> games[] = {{"list.memory_easy", "Levels, one after another"},
                                                         {"list.slide", "Levels, one after another"},
                                                         {"list.flap", "An endless run"},
                                                         {"list.hex", "Each merge pays a star"},
                                                         {"list.bubbles_endless", "it ends at the line"}};
    for (const auto& [entry, about] : games) {
      driver.Tap(entry);
      EXPECT_TRUE(driver.Shows(about)) << entry;
    }
  }
  Driver driver;
  PlayMiniGame(driver, "hex", false, {});
  const int merges = FindByType<minigames::HexMerge>()->CoinsCount();
  EXPECT_GE(merges, 3);
  EXPECT_EQ(driver.Find("this_run.merges.amount")->Get<Label>()->PlainText(), std::to_string(merges));
}

// While lives and play time are full there is no countdown to their refill; once one is short, its countdown runs.
TEST(MiniGames, TheRefillsSayFullWhileNothingIsShort) {
  for (const bool full : {true, false}) {
    Driver driver;
    StartAtQuietMenu(driver);
    if (!full) DataManager::Get().gameData.lifeLeftBallShooterGame.lifeleft = 3;
    driver.Tap("mini_games");
    driver.Wait(0.5f);
    driver.Tap("all_games");
    driver.Wait(1.5f);
    const std::string lives = driver.Find("refills.lives_refill.amount")->Get<Label>()->PlainText();
    EXPECT_EQ(lives == "Full", full) << lives;
    EXPECT_EQ(driver.Find("refills.time_refill.amount")->Get<Label>()->PlainText(), "Full");
  }
}

// The level list's three rows end above its note.
TEST(MiniGames, TheLevelListsRowsLeaveItsNoteInView) {
  Driver driver;
  StartAtQuietMenu(driver);
  driver.Tap("mini_games");
  driver.Wait(0.5f);
  driver.Tap("list.memory_easy");
  driver.Tap("stage.levels");
  driver.Wait(1);
  const engine::Rect note = driver.Find("level_list.note")->WorldBounds();
  for (int level = 11; level <= 15; ++level)
    EXPECT_FALSE(driver.Find(fmt::format("l{}", level))->WorldBounds().Overlaps(note)) << level;
}

// Every endless game names the count of what its run has paid, as "This run", beside the balance of all stars; hex
// merge names the piece to drag as its how-to does.
TEST(MiniGames, EveryEndlessGameNamesItsRunsCount) {
  for (const std::string name : {"hex", "flap", "bubbles-endless"}) {
    Driver driver;
    StartAtQuietMenu(driver);
    EnterMiniGame(driver, name);
    EXPECT_TRUE(driver.Shows("This run")) << name;
    if (name == "hex") {
      EXPECT_TRUE(driver.Shows("New piece"));
    }
  }
}

// The sky stays empty for seconds between stars: the wait is counted on screen, and says whether a mine comes next.
TEST(MiniGames, TheFlapRunnerCountsTheSecondsToTheNextStarOrMine) {
  Driver driver;
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "flap");
  EXPECT_FALSE(driver.Shows("Next star in")) << "before the start";
  driver.Tap("start.button");
  for (int beat = 0; beat < 6; ++beat) {
    driver.Wait(0.5f);
    driver.Tap(Vec2{0, -150});
  }
  driver.Wait(0.1f);
  EXPECT_TRUE(driver.Shows("Next star in 5 s"));
  const minigames::FlapRun& run = FindByType<minigames::FlapRunner>()->Run();
  // Kept up at the ceiling by quick taps, over the stars and the mines, until a mine is next.
  for (int beat = 0; beat < 200 && !run.NextSpawnIsObstacle(); ++beat) {
    driver.Wait(0.3f);
    driver.Tap(Vec2{0, -150});
  }
  ASSERT_TRUE(run.NextSpawnIsObstacle());
  EXPECT_TRUE(driver.Shows("Next mine in"));
}

// A flap run ends saying what it paid, a star a coin, or that it paid none.
TEST(MiniGames, AFlapRunSaysWhatItPaidWhenItEnds) {
  Driver driver;
  PlayMiniGame(driver, "flap", false, {});
  const minigames::FlapRun& run = FindByType<minigames::FlapRunner>()->Run();
  driver.Reach("restart_panel.again", 30);
  EXPECT_TRUE(driver.Shows(fmt::format("This run paid {} stars", run.CoinCount()))) << run.CoinCount();
  driver.Tap("restart_panel.again");
  driver.Tap("start.button");
  driver.Reach("restart_panel.again", 30);
  EXPECT_TRUE(driver.Shows("No stars this run"));
}

// The list shows which level the game opens next, plays it on a tap, and says why any other cannot be played.
TEST(MiniGames, TheLevelListPlaysTheNextLevelAndSaysWhyOthersWait) {
  Driver driver;
  PlayMiniGame(driver, "memory", false, {});
  driver.Tap("ways.levels");
  driver.Wait(1);
  EXPECT_TRUE(driver.Find("l1.stars.s3"));
  EXPECT_FALSE(driver.Find("l2.lock"));
  EXPECT_TRUE(driver.Find("l3.lock"));
  driver.Tap("l3");
  EXPECT_TRUE(driver.Shows("Win level 2 first to open level 3."));
  driver.Tap("l1");
  EXPECT_TRUE(driver.Shows("Level 1 is won, in 00:00:"));
  driver.Tap("l2");
  driver.Expect("the second level", [] { return InMiniGame("memory") && FindByType<minigames::MemoryPairs>(); });
  driver.Wait(1);
  EXPECT_EQ(FindByType<minigames::MemoryPairs>()->Level(), 2);
}

}  // namespace
}  // namespace tolv::playtest

namespace tolv::playtest {
namespace {

// An endless game pays as it goes: one star a merge, and a full board ends it until its restart.
TEST(MiniGames, TheEndlessGamesAreReachedFromTheOlderHubAndPayAStarAGain) {
  for (const char* name : {"hex", "flap"}) {
    for (const bool lose : {false, true}) {
      Driver driver;
      EXPECT_GT(PlayMiniGame(driver, name, lose, {}), 0) << name;
    }
  }
}

// The flap runner leaves a first player time to see and tap, and its game over does not trap: it leads back to the
// games, and so does the back key, which does not ask to close Tolv.
TEST(MiniGames, TheFlapRunnerFallsSlowlyEnoughAndItsGameOverLeadsBackToTheGames) {
  Driver driver;
  PlayMiniGame(driver, "flap", true, {});
  const minigames::FlapRun& run = FindByType<minigames::FlapRunner>()->Run();
  const float kickHeight = run.GetSettings().jumpForce * run.GetSettings().jumpForce / (2 * -run.GetSettings().gravity);
  EXPECT_GT(kickHeight, 2 * run.GetSettings().figureRadius);
  // A first player taps to a beat of their own, fast or slow: each keeps the figure in the sky for a while, and one
  // that stops lets it fall to the end of the run.
  for (const float beat : {0.3f, 1.25f}) {
    driver.Tap("start.button");
    for (float seconds = 0; seconds < 10; seconds += beat) {
      driver.Wait(beat);
      driver.Tap(Vec2{0, -150});
    }
    EXPECT_EQ(run.GetState(), minigames::FlapRun::State::kRunning) << "a tap every " << beat << " s";
    driver.Reach("restart_panel.again");
    driver.Tap("restart_panel.again");
    driver.Reach("start.button");
  }
  driver.Tap("start.button");
  driver.Reach("restart_panel.home");
  driver.Tap("restart_panel.home");
  driver.Expect("the games", [&] { return !InMiniGame("flap") && driver.Find("mini_game_hub") != nullptr; });

  // In the middle of a run, and on its game over, the back key goes back to the games too.
  for (const bool over : {false, true}) {
    driver.Tap("grid.flap");
    driver.Expect("the flap runner", [] { return InMiniGame("flap"); });
    if (over) {
      driver.Tap("start.button");
      driver.Reach("restart_panel.home");
    }
    driver.Key("Escape");
    driver.Expect("the games", [&] { return !InMiniGame("flap") && driver.Find("mini_game_hub") != nullptr; });
    EXPECT_FALSE(driver.Shows("Close Tolv?"));
  }
}

}  // namespace
}  // namespace tolv::playtest

namespace tolv::playtest {
namespace {

using minigames::GateField;

// The stages as the scene has them, each played through the rules by a player who sees every ball.
TEST(BallGates, EveryOneOfTheTwentyStagesCanBeWon) {
  Driver driver;
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "gates");
  const auto& stages = FindByType<minigames::BallGates>()->stages;
  ASSERT_EQ(stages.size(), 20u);
  for (size_t i = 0; i < stages.size(); ++i) {
    GateField field(stages[i]);
    EXPECT_TRUE(minigames::PlayStage(field)) << "stage " << i + 1;
  }
}

TEST(BallGates, AStageIsLostByAWrongWayAndPaysLessForEachFailedTry) {
  Driver driver;
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "gates");
  auto* game = FindByType<minigames::BallGates>();
  driver.WaitFor([&] { return game->Field().Balls()[0].where == GateField::Ball::Where::kCup; });
  // The countdown's ball is the next one to come, in its colour, not the one in play.
  const auto& balls = game->Field().Balls();
  const auto next =
      std::ranges::find_if(balls, [](const auto& b) { return b.where == GateField::Ball::Where::kWaiting; });
  ASSERT_NE(next, balls.end());
  ASSERT_NE(next->colorCode, balls[0].colorCode);
  EXPECT_EQ(driver.Find("cannon.ball")->Get<engine::Image>()->color, game->colors[next->colorCode]);
  // Its figure is seconds, and says so: a bare number beside a ball read as a count of balls.
  EXPECT_THAT(driver.Find("cannon.timer")->Get<Label>()->PlainText(), testing::MatchesRegex("[0-9]+ s"));
  // A side button with no wheel picked swings nothing, and says so; a pick takes the words away.
  driver.Tap("right");
  EXPECT_FALSE(game->Field().IsOpen(0, 1));
  EXPECT_TRUE(driver.Shows("Tap a wheel first, then a side button."));
  driver.Tap("wheel1");
  EXPECT_FALSE(driver.Shows("Tap a wheel first"));
  // Each gate carries the arrow of the side button that swings it, before either is pressed.
  for (const auto& [gate, arrow] :
       {std::pair{"wheel1.left_gate", "arrow_left"}, {"wheel1.right_gate", "arrow_right"}}) {
    const Object* mark = driver.Find(std::string(gate) + ".arrow");
    ASSERT_TRUE(mark) << gate;
    EXPECT_EQ(std::string(mark->Get<engine::Image>()->picture), std::string("kit/ui/icons/") + arrow) << gate;
  }
  driver.Tap("right");  // The first ball is red, and the red bucket is on the left.
  EXPECT_TRUE(game->Field().IsOpen(0, 1)) << "the gate with the right arrow swung";
  driver.Reach("reset_panel.again");
  EXPECT_TRUE(driver.Shows("A ball went into a bucket of another colour.")) << "what failed the try";
  driver.Wait(20);  // a long look at the failure, which the level's time keeps
  driver.Tap("reset_panel.again");
  EXPECT_EQ(game->ResetCount(), 1);
  for (float seconds = 0; seconds < 30 && !driver.Find("win.collect"); seconds += 0.1f) {
    if (const auto opening = minigames::NextOpening(game->Field())) {
      driver.Tap(fmt::format("wheel{}", opening->first + 1));
      driver.Tap(opening->second == 0 ? "left" : "right");
    }
    driver.Wait(0.1f);
  }
  // The balls that landed show in their bucket in its colour, not white.
  for (const char* name : {"bucket1", "bucket2"}) {
    const Object& bucket = driver.Find(name)->At("fill");
    EXPECT_GT(bucket.scale.y, 0) << name;
    EXPECT_EQ(bucket.Get<engine::Image>()->color, driver.Find(name)->At("paint").Get<engine::Image>()->color) << name;
  }
  driver.Tap("win.collect");
  driver.ExpectScene(minigames::EarnedCoinsPuzzleManager::kResultScene);
  EXPECT_EQ(DataManager::Get().gameData.TotalStarCount, 4 * 2);
  EXPECT_EQ(level::SaveManager::Get().earnedCoinsPuzzleManagerData.currentPuzzleState, 1);
  EXPECT_GE(DataManager::Get().gameData.LastCompletedMinigame.Timing, 20);
  driver.Expect("the rule of the result", [&] { return driver.Shows("failed tries too"); });
}

// After the twentieth stage the game starts again from the first, and a stored stage beyond them starts there too.
TEST(BallGates, TheStagesWrapAfterTheTwentiethAndABadStoredStageStartsAtTheFirst) {
  Driver driver;
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "gates");
  auto* game = FindByType<minigames::BallGates>();
  FindByType<minigames::EarnedCoinsPuzzleManager>()->SaveCurrentEarnedCoinsPuzzleState(57);
  driver.Tap("bar.home");
  driver.Wait(1);
  driver.Tap("mini_game_hub.close");
  EnterMiniGame(driver, "gates");
  game = FindByType<minigames::BallGates>();
  EXPECT_EQ(game->StageIndex(), 0);
  FindByType<minigames::EarnedCoinsPuzzleManager>()->SaveCurrentEarnedCoinsPuzzleState(19);
  driver.Tap("bar.home");
  driver.Wait(1);
  driver.Tap("mini_game_hub.close");
  EnterMiniGame(driver, "gates");
  game = FindByType<minigames::BallGates>();
  ASSERT_EQ(game->StageIndex(), 19);
  game->ChangeStage();
  EXPECT_EQ(game->StageIndex(), 0);
  EXPECT_EQ(level::SaveManager::Get().earnedCoinsPuzzleManagerData.currentPuzzleState, 0);
}

}  // namespace
}  // namespace tolv::playtest

namespace tolv::playtest {
namespace {

// The result goes onto the game's board on the host, and the board shows the player's own row.
TEST(MiniGameBoard, AResultIsAddedToItsGamesBoardAndShownWithThePlayersRow) {
  Driver driver;
  PlayMiniGame(driver, "memory", false, {});
  driver.Tap("ways.times");
  driver.Wait(2);
  EXPECT_TRUE(driver.Shows("10000"));
  auto* board = FindByType<minigames::MinigameLeaderboard>();
  ASSERT_EQ(board->Top3Players().size(), 1u);
  EXPECT_EQ(board->Top3Players()[0].score, 10000);
  const auto metadata = minigames::MinigameLeaderboard::GetScoreMetadata(board->Top3Players()[0].metadata);
  ASSERT_TRUE(metadata);
  EXPECT_EQ(metadata->playerAvatar, DataManager::Get().userData.PlayerUserImage);
  EXPECT_FALSE(minigames::MinigameLeaderboard::GetScoreMetadata("not json"));
  EXPECT_EQ(minigames::MinigameLeaderboard::BoardOf(data::MiniGameName::BallGear), "BallGear_MiniGame");
}

}  // namespace
}  // namespace tolv::playtest

namespace tolv::playtest {
namespace {

// A level's walkthrough costs gold once and then opens free; with too little gold it opens nothing. The first two
// levels of box matching are free from the start. The line beside the price says which of these holds.
TEST(MiniGameWalkthroughs, AreBoughtOnceALevelWithGold) {
  struct Game {
    std::string_view name, levelKey;  // The level's key on the device; empty: the bridge's record.
  };
  for (const Game& game : {Game{"falling", ""}, Game{"slide", "P11_Level"}, Game{"boxes", "levelEYE"}}) {
    SCOPED_TRACE(game.name);
    Driver driver;
    StartAtQuietMenu(driver);
    const auto enterAt = [&](int level) {
      if (game.levelKey.empty())
        FindByType<minigames::EarnedCoinsPuzzleManager>()->SaveCurrentEarnedCoinsPuzzleState(level);
      else
        platform::Platform::Get().GetPreferences().SetInt(game.levelKey, level);
      driver.Tap("bar.home");
      driver.Wait(1);
      driver.Tap("mini_game_hub.close");
      EnterMiniGame(driver, game.name);
    };
    std::vector<std::string> opened;
    platform::Platform::Get().GetDevice().onAddressOpened.Add(
        &World::Get().Root(), [&](const std::string& address) { opened.push_back(address); });
    EnterMiniGame(driver, game.name);
    const auto note = [&] {
      const Object* line = driver.Find("walkthrough")->Find("note");
      return line && line->IsVisible() ? line->Get<Label>()->PlainText() : std::string("(none)");
    };
    if (game.name == "boxes") {
      driver.Tap("hint.close");
      EXPECT_EQ(note(), "Free on this level");
      EXPECT_FALSE(driver.Find("walkthrough.price")) << "no price of X0 beside a coin";
      driver.Tap("walkthrough");
      EXPECT_EQ(opened.size(), 1u) << "the first level is free";
      opened.clear();
    }
    data::GameData& gold = DataManager::Get().gameData;
    gold.GoldCoinCount = 7;
    enterAt(2);
    EXPECT_EQ(note(), "Gold, paid once a level");
    if (game.name == "boxes") {
      EXPECT_TRUE(driver.Find("walkthrough.price"));
    }
    driver.Tap("walkthrough");
    EXPECT_EQ(note(), "Bought: free to watch again");
    driver.Tap("walkthrough");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], opened[1]);
    EXPECT_THAT(opened[0], testing::EndsWith("/3"));
    EXPECT_EQ(gold.GoldCoinCount, 2);
    enterAt(3);
    driver.Tap("walkthrough");
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(gold.GoldCoinCount, 2);
  }
}

// The slide path's own sound switch is kept on the device and read at the next start.
TEST(MiniGameSound, TheSlidePathsSwitchStopsItsMusicAndStaysOff) {
  Driver driver;
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "slide");
  driver.Tap("sound");
  EXPECT_EQ(platform::Platform::Get().GetPreferences().GetInt("SoundSettings"), 0);
  EXPECT_FALSE(FindByType<minigames::SlidePath>()->SoundEnabled());
  driver.Tap("bar.home");
  driver.Wait(1);
  driver.Tap("mini_game_hub.close");
  EnterMiniGame(driver, "slide");
  const auto& game = *FindByType<minigames::SlidePath>();
  EXPECT_FALSE(game.SoundEnabled());
  EXPECT_FALSE(game.music->IsPlaying());
  driver.Tap("sound");
  EXPECT_TRUE(game.SoundEnabled());
  EXPECT_EQ(platform::Platform::Get().GetPreferences().GetInt("SoundSettings"), 1);
}

}  // namespace
}  // namespace tolv::playtest
