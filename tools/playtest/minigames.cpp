#include "playtest/minigames.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "minigames/ball_gates/ball_gates.h"
#include "minigames/ball_gates/gate_router.h"
#include "minigames/block_placing/block_placing.h"
#include "minigames/box_matching/box_matching.h"
#include "minigames/box_matching/box_solver.h"
#include "minigames/bubble_shooters/bubble_shooter.h"
#include "minigames/core/bridge.h"
#include "minigames/core/rewards.h"
#include "minigames/core/states.h"
#include "minigames/falling_colours/falling_colours.h"
#include "minigames/flap_runner/flap_runner.h"
#include "minigames/hex_merge/hex_merge.h"
#include "minigames/memory_pairs/memory_pairs.h"
#include "minigames/slide_path/slide_levels.h"
#include "minigames/slide_path/slide_path.h"
#include "platform/device/preferences.h"
#include "platform/platform.h"
#include "playtest/menu_steps.h"

namespace tolv::playtest {
namespace {

using minigames::MemoryPairs;

// A game, and how a player reaches it: an entry of the menu's hub, or a button of the older hub. The table of states
// says which games there are, their names and their buttons.
struct Reach {
  std::string_view name;
  int state;
  std::string hubEntry;    // In the menu's hub; empty to reach it from the older hub.
  std::string olderEntry;  // In the older hub.
};

// These two are reached from the older hub though the menu's hub has them too, so that both roads are played.
constexpr std::string_view kByOlderHub[] = {"hex", "flap"};

const std::vector<Reach>& Games() {
  static const std::vector<Reach> games = [] {
    std::vector<Reach> found;
    for (const minigames::MiniGameState& row : minigames::AllStates()) {
      if (row.name.empty() || (row.hubPlace == 0 && row.olderHubPlace == 0)) continue;
      const std::string older = row.olderHubPlace > 0 ? fmt::format("grid.{}", row.entry) : "";
      const bool byOlder = !older.empty() && std::ranges::count(kByOlderHub, row.name) > 0;
      found.push_back(
          {row.name, row.state, row.hubPlace > 0 && !byOlder ? fmt::format("list.{}", row.entry) : "", older});
    }
    return found;
  }();
  return games;
}

const Reach& Find(std::string_view name) {
  for (const Reach& game : Games()) {
    if (game.name == name) return game;
  }
  throw Failure(fmt::format("there is no mini game '{}'", name));
}

// The memory game: each pair's two cards, read off the board as a player would remember them.
int WinMemory(Driver& driver, const std::filesystem::path& shots) {
  int taps = 0;
  MemoryPairs* game = FindByType<MemoryPairs>();
  if (!game) driver.Fail("the memory game is not there");
  const minigames::PairsRules& rules = game->Rules();
  for (int id = 1; 2 * (id - 1) < rules.CardCount(); ++id) {
    for (int card = 0; card < rules.CardCount(); ++card) {
      if (rules.PairOf(card) != id) continue;
      driver.Tap(fmt::format("card{}", card + 1));
      ++taps;
      driver.Wait(0.5f);
    }
    if (id == 1 && !shots.empty()) driver.Shot(shots / "memory_pair.png");
  }
  return taps;
}

int LoseMemory(Driver& driver) {
  MemoryPairs* game = FindByType<MemoryPairs>();
  const minigames::PairsRules& rules = game->Rules();
  int other = 1;
  while (rules.PairOf(other) == rules.PairOf(0)) ++other;
  driver.Tap("card1");
  driver.Wait(0.5f);
  driver.Tap(fmt::format("card{}", other + 1));
  driver.Wait(1.5f);
  if (rules.OpenCount() != 0) driver.Fail("a wrong pair stays open");
  return 2;
}

// Hex merge: each waiting piece goes where it makes the largest group (to win) or the smallest (to lose).
int PlayHex(Driver& driver, bool lose, const std::function<bool()>& done) {
  using minigames::HexMerge;
  int drags = 0;
  // A board of n cells is full within n drops that merge nothing, and each merge frees two cells.
  for (int tries = 0; !done(); ++tries) {
    if (tries > 200) driver.Fail("the hex game never came to an end");
    HexMerge* game = FindByType<HexMerge>();
    if (!game) driver.Fail("the hex game is not there");
    if (!driver.WaitFor([&] { return game->CanPlay() && game->WaitingValue() != 0; }, 5)) break;
    const minigames::HexBoard& board = game->Board();
    std::optional<int> best;
    size_t bestSize = 0;
    for (int cell = 0; cell < board.CellCount(); ++cell) {
      if (board.ValueAt(cell) != 0) continue;
      minigames::HexBoard tried = board;
      tried.Place(cell, game->WaitingValue());
      const size_t size = tried.GroupAt(cell).size();
      if (!best || (lose ? size < bestSize : size > bestSize)) best = cell, bestSize = size;
    }
    if (!best) break;
    driver.Drag("waiting", fmt::format("cell{}", *best + 1));
    ++drags;
    driver.Wait(0.8f);
  }
  return drags;
}

// The flap runner: flaps whenever the figure sinks below the next coin, or below the side of a mine that has room. It
// looks and taps at a person's pace: a glance every fifth of a second, and never more than five taps a second.
int PlayFlap(Driver& driver, int coins) {
  constexpr float kGlanceSeconds = 0.2f;
  using minigames::FlapRun;
  driver.Tap("start.button");
  int taps = 1;
  const FlapRun& run = FindByType<minigames::FlapRunner>()->Run();
  for (float seconds = 0; seconds < 240 && run.CoinCount() < coins; seconds += kGlanceSeconds) {
    if (run.GetState() != FlapRun::State::kRunning) driver.Fail("the figure crashed");
    const FlapRun::Settings& settings = run.GetSettings();
    float target = 0;
    for (const FlapRun::Thing& thing : run.Things()) {
      if (thing.x < settings.figureX - 60) continue;
      if (thing.role == FlapRun::Role::kCoin) {
        target = thing.y;
        break;
      }
      if (thing.x < settings.figureX + 900) {
        // Well under a mine above, short of the ground; well over one below.
        target = thing.y > 0 ? std::max(thing.y - 400, settings.floorY + settings.figureRadius + 60) : thing.y + 330;
        break;
      }
    }
    // Where the figure will be by the next glance, as a player judges a falling thing.
    const float ahead = kGlanceSeconds + 4 * Driver::kFrameSeconds;
    float soon = run.FigureY(), velocity = run.FigureVelocity();
    for (float t = 0; t < ahead; t += Driver::kFrameSeconds) {
      velocity = std::max(velocity + settings.gravity * Driver::kFrameSeconds, -settings.fallSpeed);
      soon += velocity * Driver::kFrameSeconds;
    }
    if (soon < target && run.FigureVelocity() < 150) {
      driver.Tap(Vec2{0, -150});
      ++taps;
      driver.Wait(kGlanceSeconds - 4 * Driver::kFrameSeconds);
    } else {
      driver.Wait(kGlanceSeconds);
    }
  }
  if (run.CoinCount() < coins) driver.Fail(fmt::format("only {} coins in four minutes", run.CoinCount()));
  return taps;
}

// Ball gates: the player who sees every ball taps the wheel of a waiting ball and the button of its way.
int WinGates(Driver& driver) {
  auto* game = FindByType<minigames::BallGates>();
  if (!game) driver.Fail("the ball gates are not there");
  int taps = 0;
  for (float seconds = 0; seconds < 120 && !driver.Find("win.collect"); seconds += 0.1f) {
    if (const auto opening = minigames::NextOpening(game->Field())) {
      driver.Tap(fmt::format("wheel{}", opening->first + 1));
      driver.Tap(opening->second == 0 ? "left" : "right");
      taps += 2;
    } else {
      driver.Wait(0.1f);
    }
  }
  return taps;
}

// The first ball is sent the other way from its bucket's.
int LoseGates(Driver& driver) {
  auto* game = FindByType<minigames::BallGates>();
  driver.WaitFor([&] {
    return !game->Field().Balls().empty() && game->Field().Balls()[0].where == minigames::GateField::Ball::Where::kCup;
  });
  const minigames::GateField::Ball& first = game->Field().Balls()[0];
  const int wrong = minigames::Leads(game->Field().Stage(), first.wheel, 0, first.colorCode) ? 1 : 0;
  driver.Tap(fmt::format("wheel{}", first.wheel + 1));
  driver.Tap(wrong == 0 ? "left" : "right");
  return 2;
}

// Falling fruit: a quarter turn is a swipe across the board, a turn over a tap on it.
void TurnFalling(Driver& driver, minigames::ColourBoard::Turn turn) {
  using Turn = minigames::ColourBoard::Turn;
  auto* game = FindByType<minigames::FallingColours>();
  driver.Expect("the board at rest", [&] { return game->CanPlay(); });
  const Vec2 middle = driver.Reach("touch");
  if (turn == Turn::kOver) {
    driver.Tap(middle);
  } else {
    const Vec2 way{turn == Turn::kLeft ? 260.0f : -260.0f, 0};
    driver.Drag(middle - way, middle + way, 0.2f);
  }
  driver.WaitFor([&] { return !game->isMoving(); });
}

// The level's own solution, as the maker proved it.
int WinFalling(Driver& driver) {
  auto* game = FindByType<minigames::FallingColours>();
  if (!game) driver.Fail("the falling fruit is not there");
  for (const minigames::ColourBoard::Turn turn : game->Made().solution) TurnFalling(driver, turn);
  return static_cast<int>(game->Made().solution.size());
}

// Turns that leave fruit on the board, until the moves run out.
int LoseFalling(Driver& driver) {
  using Turn = minigames::ColourBoard::Turn;
  auto* game = FindByType<minigames::FallingColours>();
  int turns = 0;
  while (game->CurrentMove > 0) {
    std::optional<Turn> pick;
    for (const Turn turn : {Turn::kOver, Turn::kLeft, Turn::kRight}) {
      minigames::ColourBoard tried = game->Board();
      tried.Apply(turn);
      tried.Settle();
      if (tried.ColouredLeft() > 0) pick = turn;
    }
    if (!pick) driver.Fail("every turn clears the board");
    TurnFalling(driver, *pick);
    ++turns;
  }
  return turns;
}

// A bubble shot: the spare ball first if it is to go, then a tap over the field in the line of the shot, close enough
// to the cannon to stay between the walls.
void Shoot(Driver& driver, const minigames::BubbleShot& shot) {
  auto* game = FindByType<minigames::BubbleShooter>();
  if (shot.swap) driver.Tap("swap");
  const float radians = shot.degrees * std::numbers::pi_v<float> / 180;
  const Vec2 heading{std::cos(radians), std::sin(radians)};
  const float reach = std::min(5.0f, 3.0f / std::max(0.01f, std::abs(heading.x)));
  driver.Tap(game->ToWorld(game->Cannon() + heading * reach));
}

// Waits for the cannon and for every ball to have come to rest.
bool BubblesReady(Driver& driver) {
  auto* game = FindByType<minigames::BubbleShooter>();
  return driver.WaitFor([&] { return game->IsPlayable() && game->InFlight() == 0; }, 8);
}

// The shot that pops nothing and lands lowest.
std::optional<minigames::BubbleShot> Miss(const minigames::BubbleShooter& game) {
  std::optional<minigames::BubbleShot> worst;
  int lowest = -1;
  for (float degrees = 35; degrees <= 145; degrees += 1) {
    minigames::BubbleField tried = game.Field();
    const minigames::BubbleField::Flight flight = tried.Trace(game.Cannon(), degrees);
    const minigames::BubbleField::Cell cell = tried.Snap(flight.path.back());
    if (tried.Land(cell, game.Loaded(), false).Popped() || cell.row <= lowest) continue;
    worst = minigames::BubbleShot{degrees, false};
    lowest = cell.row;
  }
  return worst;
}

// The levelled shooter: the shot that a player who sees every ball would choose, each time.
int WinBubbles(Driver& driver, const std::function<bool()>& done) {
  auto* game = FindByType<minigames::BubbleShooter>();
  if (!game) driver.Fail("the bubble shooter is not there");
  int taps = 0;
  for (int shots = 0; !done(); ++shots) {
    driver.WaitFor([&] { return done() || (game->IsPlayable() && game->InFlight() == 0); }, 8);
    if (done()) break;
    if (shots > 200 || !BubblesReady(driver)) driver.Fail("the bubble shooter never came to an end");
    const auto shot =
        minigames::BestShot(game->Field(), game->Cannon(), game->Loaded(), game->Spare(), game->LimitRow());
    if (!shot) driver.Fail("no shot is left");
    Shoot(driver, *shot);
    taps += shot->swap ? 2 : 1;
    driver.Wait(0.3f);
  }
  return taps;
}

int LoseBubbles(Driver& driver, std::string_view panel) {
  auto* game = FindByType<minigames::BubbleShooter>();
  int taps = 0;
  while (!driver.Find(panel)) {
    if (taps > 200 || !BubblesReady(driver)) break;
    const auto shot = Miss(*game);
    if (!shot) driver.Fail("every shot pops");
    Shoot(driver, *shot);
    ++taps;
    driver.Wait(0.3f);
  }
  return taps;
}

// Box matching: a box is dragged one cell its way, once the board is still and any how-to panel closed.
void DragBox(Driver& driver, const minigames::BoxMove& move) {
  auto* game = FindByType<minigames::BoxMatching>();
  if (driver.Find("hint.close")) driver.Tap("hint.close");
  driver.Expect("the boxes at rest", [&] { return game->CanPlay() && !game->Busy(); });
  const Vec2 from = game->CellPlace(move.row, move.column);
  const float cell = game->CellSize();
  using Way = minigames::BoxBoard::Way;
  const Vec2 way = move.way == Way::kLeft ? Vec2{-cell, 0} : move.way == Way::kRight ? Vec2{cell, 0} : Vec2{0, -cell};
  driver.Drag(from, from + way, 0.2f);
  driver.WaitFor([&] { return !game->Busy(); });
}

// The shortest way that the solver finds from the board as it stands.
int WinBoxes(Driver& driver) {
  auto* game = FindByType<minigames::BoxMatching>();
  if (!game) driver.Fail("the boxes are not there");
  driver.WaitFor([&] { return !game->Busy(); });
  const auto moves = minigames::SolveBoxes(game->Board());
  if (!moves) driver.Fail("the solver finds no way through the level");
  for (const minigames::BoxMove& move : *moves) DragBox(driver, move);
  return static_cast<int>(moves->size());
}

// Hexa blocks: a piece is taken by its first tile and let go where that tile lands on its cell.
void PlaceHexaPiece(Driver& driver, int id, minigames::HexCell cell) {
  auto* game = FindByType<minigames::HexaBlocks>();
  driver.Expect("the piece at rest", [&] { return game->CanPlay() && game->IsResting(id); });
  const Vec2 from = game->PiecePlace(id);
  const Vec2 to = game->SlotPlace(cell) - game->Grab(id);
  driver.DragAlong({from, from + Vec2{0, 30}, to}, 0.25f);
  driver.Wait(0.3f);
}

// The solver's cover of the level as it stands, piece by piece.
int WinHexa(Driver& driver) {
  auto* game = FindByType<minigames::HexaBlocks>();
  if (!game) driver.Fail("the hexa blocks are not there");
  const auto cover = minigames::SolveRegion(game->Region());
  if (!cover) driver.Fail("the solver finds no cover of the level");
  for (const auto& [id, cell] : *cover) PlaceHexaPiece(driver, id, cell);
  return static_cast<int>(cover->size());
}

// Slide path: the level's own solution, a tile dragged over the free cell beside it or a turnable one tapped.
int WinSlide(Driver& driver) {
  auto* game = FindByType<minigames::SlidePath>();
  if (!game) driver.Fail("the slide path is not there");
  const minigames::MadeSlideLevel made = minigames::MakeSlideLevel(game->levelindex);
  if (made.level.tiles != game->Board().Text()) driver.Fail("the board is not the level as it was made");
  driver.Wait(1);  // The tiles grow into place.
  int moves = 0;
  for (const minigames::PathBoard::Move& move : made.solution) {
    driver.Expect("the board still", [&] { return game->CanPlay() || game->IsWin(); });
    if (game->IsWin()) break;  // A track may close before the last move.
    ++moves;
    const Vec2 from = game->CellPlace(move.from);
    if (move.turn)
      driver.Tap(from);
    else
      driver.Drag(from, game->CellPlace(move.to), 0.2f);
    driver.Wait(0.15f);
  }
  return moves;
}

}  // namespace

std::vector<std::string> MiniGameNames() {
  std::vector<std::string> names;
  for (const Reach& game : Games()) names.emplace_back(game.name);
  return names;
}

bool InMiniGame(std::string_view name) {
  const int state = Find(name).state;
  if (minigames::IsDownloadable(state)) return World::Get().SceneName() == minigames::FindState(state)->downloadScene;
  return World::Get().IsSceneLoaded(minigames::SceneOfState(state));
}

void EnterMiniGame(Driver& driver, std::string_view name) {
  const Reach& game = Find(name);
  driver.Tap("mini_games");
  driver.Wait(0.5f);
  if (game.hubEntry.empty()) {
    driver.Tap("all_games");
    driver.Wait(0.5f);
    driver.Tap(game.olderEntry);
  } else {
    // Every game is in view at once.
    driver.Tap(game.hubEntry);
    driver.Wait(0.3f);
    driver.Tap("stage.play");
  }
  driver.Expect(
      "the mini game", [&] { return InMiniGame(name); }, 30);  // A download may come first.
  driver.Wait(1);  // The bridge's template comes a frame late, and the cards deal.
}

int CoverHexaLevel(Driver& driver) {
  driver.Expect("a level of hexa blocks in play", [] {
    const auto* game = FindByType<minigames::HexaBlocks>();
    return game && game->CanPlay();
  });
  return WinHexa(driver);
}

// A game with levels ends one on the result page, as the bridge shows it once the stars are collected; its "Next
// level" brings the game back at the next.
std::function<void()> resultCheck;  // PlayMiniGame's onResult, for the one under way.

void PlayOnFromResult(Driver& driver, int won, const std::filesystem::path& shot, const std::function<bool()>& next) {
  // In the player's language.
  const std::string heading = data::LocalizationManager::Localize("Mini_Result", won);
  driver.Expect("the result page", [&] { return driver.Shows(heading); });
  driver.Reach("ways.next");
  if (!shot.parent_path().empty()) driver.Shot(shot);
  if (resultCheck) std::exchange(resultCheck, nullptr)();
  driver.Tap("ways.next");
  driver.Expect("the next level", next, 15);
}

int PlayMiniGame(Driver& driver, std::string_view name, bool lose, const std::filesystem::path& shots,
                 const std::function<void()>& onResult) {
  resultCheck = onResult;
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, name);
  if (!shots.empty()) driver.Shot(shots / fmt::format("{}.png", name));
  const data::GameData& game = data::DataManager::Get().gameData;
  const int stars = game.TotalStarCount;
  const int gold = game.GoldCoinCount;
  if (name == "hex") {
    if (lose) {
      const int drags = PlayHex(driver, true, [&] { return driver.Find("restart_panel.again") != nullptr; });
      driver.Reach("restart_panel.again");
      if (!shots.empty()) driver.Shot(shots / "hex_lost.png");
      driver.Tap("restart_panel.again");
      driver.Wait(0.5f);
      if (FindByType<minigames::HexMerge>()->Board().ValueAt(0) != 0) driver.Fail("the board did not clear");
      return drags + 1;
    }
    // An endless game is won by its merges: three of them here.
    const int drags = PlayHex(driver, false, [&] { return FindByType<minigames::HexMerge>()->CoinsCount() >= 3; });
    driver.Wait(1);
    if (!shots.empty()) driver.Shot(shots / "hex_merged.png");
    if (game.TotalStarCount != stars + 3 || game.GoldCoinCount != gold)
      driver.Fail("three merges did not pay three stars");
    return drags;
  }
  if (name == "flap") {
    if (lose) {
      driver.Tap("start.button");
      driver.Reach("restart_panel.again");
      if (!shots.empty()) driver.Shot(shots / "flap_lost.png");
      driver.Tap("restart_panel.again");
      driver.Reach("start.button");
      return 2;
    }
    const int taps = PlayFlap(driver, 3);
    if (!shots.empty()) driver.Shot(shots / "flap_running.png");
    driver.Wait(1);
    // A coin caught while the run goes on pays as well: a star a coin, and no gold.
    const int caught = FindByType<minigames::FlapRunner>()->Run().CoinCount();
    if (caught < 3 || game.TotalStarCount != stars + caught || game.GoldCoinCount != gold)
      driver.Fail(fmt::format("the coins did not pay a star each: {} caught, {} stars, {} gold", caught,
                              game.TotalStarCount - stars, game.GoldCoinCount - gold));
    return taps;
  }
  if (name == "falling") {
    if (lose) {
      const int turns = LoseFalling(driver);
      driver.Reach("out_of_moves.again");
      if (!shots.empty()) driver.Shot(shots / "falling_lost.png");
      driver.Tap("out_of_moves.again");
      driver.Wait(0.5f);
      if (FindByType<minigames::FallingColours>()->ResetCount() != 1) driver.Fail("the restart was not counted");
      return turns + 1;
    }
    const int turns = WinFalling(driver);
    driver.Reach("win.collect");
    if (!shots.empty()) driver.Shot(shots / "falling_win.png");
    driver.Tap("win.collect");
    PlayOnFromResult(driver, 1, shots / "falling_result.png", [] {
      const auto* next = FindByType<minigames::FallingColours>();
      return next && next->LevelIndex() == 1;
    });
    driver.Wait(1.5f);
    if (!shots.empty()) driver.Shot(shots / "falling_next.png");
    if (game.TotalStarCount != stars + minigames::CreditedStars(3) || game.GoldCoinCount != gold)
      driver.Fail(fmt::format("the award paid {} stars", game.TotalStarCount - stars));
    driver.Note(fmt::format("{} stars", game.TotalStarCount - stars));
    return turns + 1;
  }
  if (name == "bubbles-endless") {
    driver.Tap("start");
    driver.Wait(1);
    if (lose) {
      const int taps = LoseBubbles(driver, "restart_panel.again") + 1;
      driver.Reach("restart_panel.again", 30);
      if (!shots.empty()) driver.Shot(shots / "bubbles_endless_lost.png");
      driver.Tap("restart_panel.again");
      driver.Wait(0.5f);
      if (!FindByType<minigames::BubbleShooter>()->IsPlayable()) driver.Fail("the new run cannot be played");
      return taps + 1;
    }
    // An endless game is won by what it pays: three stars here.
    const int taps = WinBubbles(driver, [&] { return game.TotalStarCount >= stars + 3; }) + 1;
    driver.Wait(1);
    if (!shots.empty()) driver.Shot(shots / "bubbles_endless_popped.png");
    if (game.GoldCoinCount != gold) driver.Fail("the pops paid gold");
    driver.Note(fmt::format("{} stars", game.TotalStarCount - stars));
    return taps;
  }
  if (name == "bubbles") {
    auto* shooter = FindByType<minigames::BubbleShooter>();
    if (lose) {
      const int taps = LoseBubbles(driver, "reset_panel.again");
      driver.Reach("reset_panel.again");
      if (!driver.Find("reset_panel.fail_note")) driver.Fail("the failure does not say what failed the try");
      if (!shots.empty()) driver.Shot(shots / "bubbles_lost.png");
      driver.Tap("reset_panel.again");
      driver.Wait(0.5f);
      if (shooter->BallCount() != shooter->levels[0].maxBall) driver.Fail("the level did not start again");
      return taps + 1;
    }
    int taps = WinBubbles(driver, [&] { return driver.Find("win.collect") != nullptr; });
    driver.Reach("win.collect");
    if (!shots.empty()) driver.Shot(shots / "bubbles_win.png");
    driver.Tap("win.collect");
    PlayOnFromResult(driver, 1, shots / "bubbles_result.png", [] {
      const auto* next = FindByType<minigames::BubbleShooter>();
      return next && next->LevelIndex() == 1;
    });
    driver.Wait(1);
    if (!shots.empty()) driver.Shot(shots / "bubbles_next.png");
    if (game.TotalStarCount <= stars || game.GoldCoinCount != gold)
      driver.Fail(fmt::format("the award paid {} stars", game.TotalStarCount - stars));
    driver.Note(fmt::format("{} stars", game.TotalStarCount - stars));
    return taps + 1;
  }
  if (name == "hexa") {
    auto* hexa = FindByType<minigames::HexaBlocks>();
    if (lose) {
      // A piece let go beside the board goes back to the tray; the hints run out, and then the hint button opens
      // the store.
      const Vec2 from = hexa->PiecePlace(0);
      driver.DragAlong({from, from + Vec2{0, 30}, Vec2{-820, -420}}, 0.25f);  // The mat's corner, clear of the board.
      driver.Wait(0.6f);
      if (!hexa->IsResting(0) || hexa->Region().PlaceOf(0)) driver.Fail("the piece did not go back to the tray");
      int taps = 1;
      while (hexa->HintCount() > 0) {
        const int before = hexa->HintCount();
        driver.Tap("hint");
        driver.Wait(0.5f);
        ++taps;
        if (hexa->HintCount() != before - 1) driver.Fail("a hint was not spent");
      }
      driver.Tap("hint");
      driver.Reach("store_panel");
      if (!shots.empty()) driver.Shot(shots / "hexa_store.png");
      return taps + 1;
    }
    const int level = hexa->Level();
    int taps = WinHexa(driver);
    driver.Reach("win.collect");
    if (!shots.empty()) driver.Shot(shots / "hexa_win.png");
    driver.Tap("win.collect");
    driver.Expect("the next level", [&] { return hexa->Level() == level + 1 && hexa->CanPlay(); });
    driver.Wait(1.5f);
    if (!shots.empty()) driver.Shot(shots / "hexa_next.png");
    if (game.TotalStarCount != stars + minigames::CreditedStars(3) || game.GoldCoinCount != gold)
      driver.Fail(fmt::format("the award paid {} stars", game.TotalStarCount - stars));
    driver.Note(fmt::format("{} stars", game.TotalStarCount - stars));
    return taps + 1;
  }
  if (name == "slide") {
    auto* slide = FindByType<minigames::SlidePath>();
    if (lose) {
      // The one hint of a level is paid once; a restarted level pays again, and with none left the store opens.
      const auto hint = [&](int left) {
        driver.Tap("hint");
        driver.Wait(0.8f);
        if (slide->getHint() != left) driver.Fail(fmt::format("{} hints left, not {}", slide->getHint(), left));
      };
      const int stock = slide->getHint();
      hint(stock - 1);
      hint(stock - 1);  // The same level's hint again, free.
      int taps = 2;
      for (int left = stock - 1; left > 0; --left, taps += 2) {
        driver.Tap("restart");
        driver.Wait(1);
        hint(left - 1);
      }
      driver.Tap("restart");
      driver.Wait(1);
      driver.Tap("hint");
      driver.Reach("store_panel");
      if (!shots.empty()) driver.Shot(shots / "slide_store.png");
      taps += 2;
      return taps;
    }
    const int level = slide->levelindex;
    int taps = WinSlide(driver);
    driver.Expect("the ball on its way", [&] { return slide->IsWin(); });
    if (!shots.empty()) driver.Wait(0.6f), driver.Shot(shots / "slide_rolling.png");
    driver.Reach("win.collect", 20);
    if (!shots.empty()) driver.Shot(shots / "slide_win.png");
    const int award = minigames::SlideAward(slide->Stars());
    const int picked = slide->Stars();
    driver.Tap("win.collect");
    PlayOnFromResult(driver, level + 1, shots / "slide_result.png", [&] {
      const auto* next = FindByType<minigames::SlidePath>();
      return next && next->levelindex == level + 1 && next->CanPlay();
    });
    driver.Wait(1.5f);
    if (!shots.empty()) driver.Shot(shots / "slide_next.png");
    if (game.TotalStarCount != stars + minigames::CreditedStars(award) || game.GoldCoinCount != gold)
      driver.Fail(fmt::format("the award paid {} stars", game.TotalStarCount - stars));
    driver.Note(fmt::format("{} stars for {} picked up", game.TotalStarCount - stars, picked));
    return taps + 1;
  }
  if (name == "boxes") {
    auto* boxes = FindByType<minigames::BoxMatching>();
    if (lose) {
      // The level that brings in lava: a box dragged off its ledge lands in it, and the level starts again.
      platform::Platform::Get().GetPreferences().SetInt("levelEYE", 4);
      driver.Tap("bar.home");
      driver.Wait(1);
      driver.Tap("mini_game_hub.close");
      EnterMiniGame(driver, name);
      boxes = FindByType<minigames::BoxMatching>();
      DragBox(driver, {9, 2, minigames::BoxBoard::Way::kLeft});
      if (!shots.empty()) driver.Shot(shots / "boxes_lava.png");
      driver.Expect("the level set up again", [&] { return boxes->ResetCount() == 1 && boxes->CanPlay(); });
      return 2;
    }
    int taps = WinBoxes(driver) + 1;
    driver.Reach("win.collect");
    if (!shots.empty()) driver.Shot(shots / "boxes_win.png");
    driver.Tap("win.collect");
    PlayOnFromResult(driver, 1, shots / "boxes_result.png", [] {
      const auto* next = FindByType<minigames::BoxMatching>();
      return next && next->LevelIndex() == 1;
    });
    driver.Wait(1.5f);
    if (!shots.empty()) driver.Shot(shots / "boxes_next.png");
    if (game.TotalStarCount != stars + minigames::CreditedStars(3) || game.GoldCoinCount != gold)
      driver.Fail(fmt::format("the award paid {} stars", game.TotalStarCount - stars));
    driver.Note(fmt::format("{} stars", game.TotalStarCount - stars));
    return taps + 1;
  }
  if (name == "tiles" && lose) return LoseMemory(driver);
  if (name == "gates") {
    if (lose) {
      const int taps = LoseGates(driver);
      driver.Reach("reset_panel.again");
      if (!driver.Find("reset_panel.fail_note")) driver.Fail("the failure does not say what failed the try");
      if (!shots.empty()) driver.Shot(shots / "gates_failed.png");
      driver.Tap("reset_panel.again");
      driver.Wait(0.5f);
      if (FindByType<minigames::BallGates>()->ResetCount() != 1) driver.Fail("the failed try was not counted");
      return taps + 1;
    }
  }
  if (lose) return LoseMemory(driver);

  int taps = name == "gates" ? WinGates(driver) : WinMemory(driver, shots);  // The tiles are pairs too.
  driver.Reach("win.collect");
  if (!shots.empty()) driver.Shot(shots / fmt::format("{}_win.png", name));
  driver.Tap("win.collect");
  ++taps;
  driver.ExpectScene(minigames::EarnedCoinsPuzzleManager::kResultScene);
  driver.Wait(2);
  if (!shots.empty()) driver.Shot(shots / fmt::format("{}_result.png", name));
  if (resultCheck) std::exchange(resultCheck, nullptr)();
  if (game.TotalStarCount <= stars || game.GoldCoinCount != gold) {
    driver.Fail(
        fmt::format("the award paid {} stars and {} gold", game.TotalStarCount - stars, game.GoldCoinCount - gold));
  }
  driver.Note(fmt::format("{} stars", game.TotalStarCount - stars));
  return taps;
}

}  // namespace tolv::playtest
