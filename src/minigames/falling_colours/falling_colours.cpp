/*
 * Plays the turning-board puzzle on screen, with the rules kept in a ColourBoard and the picture
 * in one object for each piece. A tap or drag leads to Turn, which spends a move and starts a
 * routine: it animates the turn, applies it to the rules, then draws falls and vanishings until
 * nothing matches. Only then is the result judged, as cleared or as out of moves. The piece number
 * joins rules and picture, as it indexes both. Build sets up every level and restart and has to
 * come before the first turn.
 */
#include "minigames/falling_colours/falling_colours.h"

#include <cmath>
#include <numbers>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "minigames/core/bridge.h"
#include "minigames/core/walkthroughs.h"
#include "platform/device/preferences.h"
#include "platform/platform.h"

namespace tolv::minigames {
namespace {

using Way = ColourBoard::Turn;

constexpr float kAwardDelay = 1;
constexpr float kOutOfMovesDelay = 2;  // After the last move.
constexpr float kEffectSeconds = 0.5f;
constexpr float kBannerSeconds = 3;
constexpr int kGame = 2;  // This game's number, for the bridge.

// The walkthroughs bought and the hints given are the device's, not the save's.
platform::Preferences& Store() { return platform::Platform::Get().GetPreferences(); }

int Award(int resets) { return resets == 0 ? 3 : resets == 1 ? 2 : 1; }

}  // namespace

TOLV_COMPONENT(FallingColours);
TOLV_COMPONENT(DragTouch);

void FallingColours::Describe(Description& d) {
  MiniGame::Describe(d);
  TOLV_FIELDS(Levels, levelNumber, movesLeft, HighLetMoveCount, point, piece, block, Effect, pictures, cellSize,
              duration, fallSpeed, fadeOutDuration, walkThrough, coinPerWalk, walkPriceText, walkNote);
  TOLV_OPERATIONS(TurnLeft, TurnRight, TurnOver, nextLevel, resetGame, addMove, setHint, showWalk);
}

void DragTouch::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(manager);
}

void FallingColours::OnLoad(Problems& problems) {
  MiniGame::OnLoad(problems);
  if (Levels.size() != kLevels) problems.Add(Self().where, "falling colours has thirty levels");
  for (size_t i = 0; i < Levels.size(); ++i) {
    const FallingLevel& level = Levels[i];
    if (level.colours > std::ssize(pictures))
      problems.Add(Self().where, fmt::format("level {} lacks a picture", i + 1));
    // The maker keeps only layouts that need the full depth, so with depth 4 and 3 moves no play
    // could win. Equal numbers pass and leave no turn to waste.
    if (level.moves < level.depth)
      problems.Add(Self().where, fmt::format("level {} gives fewer moves than it needs", i + 1));
  }
}

// A stored level outside the thirty starts from the first.
void FallingColours::OnStart() {
  FillWalkthroughLinks(walkThrough, kGame, static_cast<int>(Levels.size()));
  if (walkPriceText) walkPriceText->SetText(fmt::format("X{}", coinPerWalk));
  const int stored = Bridge().GetCurrentEarnedCoinsPuzzleState();
  levelIndex = stored >= 0 && stored < std::ssize(Levels) ? stored : 0;
  std::optional<MadeLevel> made = MakeFallingLevel(Levels[levelIndex]);
  if (!made) return Log::Error("falling colours level {} cannot be made", levelIndex + 1);
  made_ = std::move(*made);
  Build();
  After(kBannerSeconds, [this] { Bridge().ShowBannerAds(MiniGameBannerPos::Top); });
}

// Row 0 is at the top while y grows upwards, hence the row is subtracted. With 5 cells a side of
// 110 each the middle is 2, so cell 7, in row 1 and column 2, lies at (0, 110). The result follows
// the drawn board's angle and scale.
Vec2 FallingColours::CellPlace(int cell) const {
  const float middle = (board_.Size() - 1) / 2.0f;
  const int row = cell / board_.Size(), column = cell % board_.Size();
  const Vec2 local{(column - middle) * cellSize, (middle - row) * cellSize};
  return board ? board->ToWorld().Apply(local) : Self().WorldPosition() + local;
}

// Under the price: whether this level's walkthrough is bought already, and so free to watch again, or costs its gold
// once.
void FallingColours::ShowWalkNote() {
  const bool bought = Store().GetInt(fmt::format("P2_Walk{}", levelIndex)) != 0;
  if (walkNote) walkNote->SetKey(bought ? "Mini_WalkBought" : "Mini_WalkOnce");
}

// The level's layout afresh, with all its moves.
void FallingColours::Build() {
  // A turn still under way would go on moving pieces that are about to be replaced. Once stopped,
  // it never reaches its own reset of busy_, so that is done by hand below.
  StopRoutines();
  ShowWalkNote();
  busy_ = false;
  // A copy: play changes board_, while made_ keeps the starting layout for the next restart.
  board_ = made_.board;
  CurrentMove = Levels[levelIndex].moves;
  if (board) board->Destroy();
  board = &Self().AddChild("board");
  Object& tray = board->AddChild("tray");
  tray.size = Vec2{1, 1} * (cellSize * (board_.Size() + 0.5f));
  tray.Add<Image>().SetPicture("pages/minigames/art/falling_tray");
  for (int cell = 0; cell < board_.CellCount(); ++cell) {
    if (!board_.IsPoint(cell)) continue;
    Object& made = point.Make(*board);
    made.name = fmt::format("point{}", cell + 1);
    made.position = board->WorldToLocal(CellPlace(cell));
  }
  // Slot i holds the object of the rules' piece i. Vanished pieces keep their slot, because falls
  // and matches name pieces by this number.
  pieces_.clear();
  for (int index = 0; index < board_.PieceCount(); ++index) {
    const ColourBoard::Piece& kind = board_.PieceOf(index);
    Object& made = (kind.block ? block : piece).Make(*board);
    made.name = fmt::format("piece{}", index + 1);
    if (!kind.block && kind.colour >= 1 && kind.colour <= std::ssize(pictures)) {
      if (Image* image = made.Get<Image>()) image->SetPicture(pictures[kind.colour - 1]);
    }
    pieces_.emplace_back(&made);
  }
  PlacePieces();
  updateText();
}

// Each piece upright on its cell, as the rules have it.
void FallingColours::PlacePieces() {
  // After a turn board_ has already moved the pieces to their new cells, so the drawn angle goes
  // back to 0, or the turn would show twice. A vanished piece has cell -1 and is switched off.
  board->angle = 0;
  board->scale = {1, 1};
  for (int index = 0; index < std::ssize(pieces_); ++index) {
    Object& made = *pieces_[index];
    const int cell = board_.CellOf(index);
    made.SetActive(cell >= 0);
    made.alpha = 1;
    made.angle = 0;
    made.scale = {1, 1};
    if (cell >= 0) made.position = board->WorldToLocal(CellPlace(cell));
  }
}

void FallingColours::updateText() {
  if (levelNumber) levelNumber->arguments = {std::to_string(levelIndex + 1)};
  if (movesLeft) movesLeft->SetText(std::to_string(CurrentMove));
}

// Callers need not check first: a refused turn costs nothing, and CurrentMove cannot drop below 0
// here.
void FallingColours::Turn(ColourBoard::Turn turn) {
  if (!CanPlay()) return;
  --CurrentMove;
  updateText();
  StartRoutine(Turning(turn));
}

// busy_ spans both the animation and the settling, so that no second turn starts while the objects
// lag behind board_. The loop changes only the picture and may stop short of the full turn;
// PlacePieces then sets the exact places.
Routine FallingColours::Turning(ColourBoard::Turn turn) {
  busy_ = true;
  const double started = Time::Now();
  Audio::Get().Play("whoosh");
  const float degrees = turn == Way::kLeft ? 90.0f : turn == Way::kRight ? -90.0f : 0.0f;
  for (float elapsed = 0; elapsed < duration; elapsed += Time::Delta()) {
    const float t = elapsed / duration;
    if (turn == Way::kOver) {
      // The cosine runs from 1 through 0 to -1, so the board flips about its horizontal middle
      // line: rows swap ends, columns stay.
      board->scale = {1, std::cos(std::numbers::pi_v<float> * t)};
    } else {
      board->angle = degrees * t;
    }
    // The pieces keep upright, as things that hang from the lattice would.
    for (const Ref<Object>& made : pieces_) {
      made->angle = -board->angle;
      made->scale = {1, board->scale.y < 0 ? -1.0f : 1.0f};
    }
    co_await WaitFrame();
  }
  board_.Apply(turn);
  PlacePieces();
  co_await Settling();
  busy_ = false;
  if (board_.ColouredLeft() == 0) {
    // busy_ is off again by now, so with moves left this flag alone blocks turns until the next
    // level or a restart.
    canPlay = false;
    Audio::Get().Play("success");
    After(kAwardDelay, [this] {
      if (HighLetMoveCount) HighLetMoveCount->Hide();
      Bridge().ShowCoinCollectEffect(Award(resetCount), 2.0f);
    });
  } else if (CurrentMove < 1) {
    // Judged once everything has come to rest, so that a last move that clears the board is never a loss.
    const float waited = static_cast<float>(Time::Now() - started);
    // The delay counts from the start of the turn: if turning and settling took 1.25 s, 0.75 s
    // remain, and after more than 2 s nothing is added.
    co_await WaitSeconds(std::max(0.0f, kOutOfMovesDelay - waited));
    Audio::Get().Play("failure");
    Bridge().ShowCurrentPuzzleOutOfMovesPanel();
  }
}

// Falls and vanishings, drawn one after another until the board is still.
Routine FallingColours::Settling() {
  while (true) {
    // The rules have the pieces on their new cells at once; the objects then travel there. They
    // share one speed, so a longer fall lands later and the round waits for the last.
    const std::vector<ColourBoard::Fall> falls = board_.FallDown();
    bool moving = !falls.empty();
    while (moving) {
      moving = false;
      for (const ColourBoard::Fall& fall : falls) {
        Object& made = *pieces_[fall.piece];
        const Vec2 target = board->WorldToLocal(CellPlace(fall.to));
        const Vec2 way = target - made.position;
        const float step = fallSpeed * Time::Delta();
        // With 110 to fall and steps of 44, a piece covers 44, then 88, then lands, as the 22 left
        // is less than a step. A distance of 0 ends here too, before the division below.
        if (way.Length() <= step) {
          made.position = target;
        } else {
          made.position += way * (step / way.Length());
          moving = true;
        }
      }
      if (moving) co_await WaitFrame();
    }
    if (!falls.empty()) Audio::Get().Play("thud");
    const std::vector<int> matched = board_.Matches();
    // Every round that gets past this line removes pieces, so the loop comes to an end.
    if (matched.empty()) co_return;
    Audio::Get().Play("magic");
    for (float elapsed = 0; elapsed < fadeOutDuration; elapsed += Time::Delta()) {
      for (const int index : matched) pieces_[index]->alpha = std::clamp(1 - elapsed / fadeOutDuration, 0.0f, 1.0f);
      co_await WaitFrame();
    }
    for (const int index : matched) {
      Object& made = *pieces_[index];
      if (!Effect.IsEmpty()) {
        Object& effect = Effect.Make(Self());
        effect.SetWorldPosition(made.WorldPosition());
        tween::Scale(this, &effect, 1.6f, kEffectSeconds);
        tween::Fade(this, &effect, 0, kEffectSeconds);
        After(kEffectSeconds, [gone = Ref<Object>(&effect)] {
          if (gone) gone->Destroy();
        });
      }
      made.Hide();
    }
    board_.Vanish(matched);
  }
}

void FallingColours::nextLevel() {
  resetCount = 0;
  canPlay = true;
  levelIndex = levelIndex + 1 < std::ssize(Levels) ? levelIndex + 1 : 0;
  Bridge().SaveCurrentEarnedCoinsPuzzleState(levelIndex);
  std::optional<MadeLevel> made = MakeFallingLevel(Levels[levelIndex]);
  if (!made) return Log::Error("falling colours level {} cannot be made", levelIndex + 1);
  made_ = std::move(*made);
  Build();
  if (HighLetMoveCount) HighLetMoveCount->Show();
}

void FallingColours::resetGame() {
  ++resetCount;
  Build();
  canPlay = true;
}

void FallingColours::addMove(int moveCount) {
  // The board stays as it lies; a count above 0 lets CanPlay accept turns again after the moves
  // ran out.
  CurrentMove += moveCount;
  updateText();
}

void FallingColours::setHint(int hint) { Store().SetInt("P2_hint", hint); }

void FallingColours::showWalk() {
  platform::Preferences& store = Store();
  const std::string key = fmt::format("P2_Walk{}", levelIndex);
  if (store.GetInt(key) == 0) {
    if (!Bridge().reduceCoinCountOfMini(coinPerWalk, kGame)) return Log::Info("store open");
    // The mark is set only once the payment went through. Adding one keeps an id of 0 from storing
    // 0, which would read as not bought.
    store.SetInt(key, store.GetInt("id") + 1);
    ShowWalkNote();
  }
  if (levelIndex < std::ssize(walkThrough)) Bridge().LoadLink(walkThrough[levelIndex]);
}

void DragTouch::OnTap(const PointerEvent& event) {
  // This relies on the tap of a drag coming before OnEndDrag, which clears the flag; otherwise one
  // drag would ask for two turns.
  if (manager && event.primary && !dragging_) manager->TurnOver();
}

void DragTouch::OnBeginDrag(const PointerEvent&) { dragging_ = true; }

bool DragTouch::WantsDrag(const PointerEvent&) const { return manager && manager->CanPlay(); }

void DragTouch::OnEndDrag(const PointerEvent& event) {
  // Cleared before the early return, so that a cancelled drag does not leave later taps ignored.
  dragging_ = false;
  if (!manager || event.cancelled) return;
  const Vec2 d = event.position - event.pressPosition;
  // A tie goes to turning over: a drag of (30, 30) turns the board over, one of (40, -30) turns it
  // left.
  if (std::abs(d.x) > std::abs(d.y)) {
    manager->Turn(d.x > 0 ? Way::kLeft : Way::kRight);
  } else {
    manager->TurnOver();
  }
}

// ---- What the meta game says

unsigned FallingColours::Answers() const { return Answer::kContinue | Answer::kReset | Answer::kHints; }

void FallingColours::OnReset() { resetGame(); }

void FallingColours::OnContinue() { nextLevel(); }

void FallingColours::OnHintsWatched() {
  addMove(kHintsPerAd);
  setHint(kHintsPerAd);
}

}  // namespace tolv::minigames
