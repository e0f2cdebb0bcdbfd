/*
 * Turns the frame's events and a mechanic's moves into one game that is won or skipped once. Moves
 * raise moving_ while they run, and Settle lowers it, runs what follows the move and then starts a
 * waiting one. A win and a skip both end in Conclude, after which resets and further skips do
 * nothing.
 */
#include "puzzles/puzzle.h"

#include "level/core/base_level_manager.h"
#include "level/interaction/frames/mini_game_manager.h"
#include "level/interaction/frames/puzzle_challenge_script.h"

namespace tolv::puzzles {

void Puzzle::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(frame, flag, completionDelay, congratulate, playingObject, skipObject, winObject, winSound, onWon);
  TOLV_OPERATIONS(ResetLevel, SkipLevel);
}

void Puzzle::OnLoad(Problems& problems) {
  if (!frame) frame = Self().FindAbove<level::Frame>();
  if (!frame) return problems.Add(Self().where, "a puzzle needs a frame");
  frame->onStop.Add(this, [this] { paused_ = true; });
  frame->onContinue.Add(this, [this] { paused_ = false; });
  frame->onSkipped.Add(this, [this] { SkipLevel(); });
  frame->onReset.Add(this, [this] {
    // A frame forgets its pauses when it resets, and says nothing more of them.
    paused_ = frame->IsPaused();
    ResetLevel();
  });
}

void Puzzle::OnCreate() {
  // Until this is set ResetLevel does nothing, so a reset asked for earlier cannot lay out the
  // board.
  created_ = true;
  ResetLevel();
}

void Puzzle::ResetLevel() {
  if (isGameWin_ || !created_) return;
  // Comes first, so that no tween or delayed call of the old board can act on the new one.
  Halt();
  lost_ = false;
  if (playingObject) playingObject->Show();
  if (skipObject) skipObject->Hide();
  if (winObject) winObject->Hide();
  ResetBoard();
}

void Puzzle::SkipLevel() {
  if (isGameWin_) return;
  Halt();
  Conclude();
  if (created_) ShowSolution();
  if (!skipObject) return;
  skipObject->Show();
  if (playingObject) playingObject->Hide();
}

bool Puzzle::IsRunning() const { return !isGameWin_ && !lost_ && !paused_ && !frame->IsDecided(); }

void Puzzle::EndMove() {
  // The winning move counts too, though it can no longer run the budget out.
  if (auto* challenge = frame->Self().Get<level::PuzzleChallengeScript>(); challenge && IsSolved() && !isGameWin_) {
    challenge->OnWinningMove();
  }
  // WinCheck is also true for a game already won, so neither the winning move nor a later one is
  // counted.
  if (!WinCheck()) CountMove();
}

bool Puzzle::WinCheck() {
  if (!isGameWin_ && IsSolved()) Win();
  return isGameWin_;
}

void Puzzle::Win() {
  if (isGameWin_ || lost_) return;
  if (winObject) winObject->Show();
  if (!winSound.empty()) Play(winSound);
  Conclude();
}

void Puzzle::Conclude() {
  // Set before the frame and the listeners are told, so that a reset or skip they ask for returns
  // at once.
  isGameWin_ = true;
  if (!flag.empty()) Hub().AddCustomStringToSaveData(flag);
  frame->Decide();
  // The frame's own call, so that a mechanic which cancels its calls cannot lose it.
  frame->CompleteAfter(completionDelay, congratulate);
  onWon.Raise();
}

void Puzzle::Lose(float delay) {
  if (isGameWin_ || std::exchange(lost_, true)) return;
  // Halt cancels this call, so a reset or skip during the delay drops the loss.
  After(delay, [this] {
    auto* miniGame = dynamic_cast<level::MiniGameManager*>(frame.Get());
    if (miniGame) return miniGame->Lose();
    ResetLevel();
  });
}

void Puzzle::CountMove() {
  if (auto* challenge = frame->Self().Get<level::PuzzleChallengeScript>()) challenge->OnMoveUsed();
}

void Puzzle::Busy(float seconds, std::function<void()> then) {
  // A count rather than a flag, as moves overlap: three pieces gliding under one Busy make 4, and
  // the gate opens when the last has settled.
  ++moving_;
  After(seconds, [this, then = std::move(then)] { Settle(then); });
}

void Puzzle::MovePiece(Object& piece, Vec2 position, float seconds, std::function<void()> then) {
  ++moving_;
  tween::Move(this, &piece, position, seconds).SetEase(Ease::kLinear).Then([this, then = std::move(then)] {
    Settle(then);
  });
}

void Puzzle::WhenStill(std::function<void()> move) {
  // No hand asks for more than a few while one move runs.
  static constexpr size_t kMostWaiting = 4;
  if (CanPlay()) return move();
  if (IsRunning() && waiting_.size() < kMostWaiting) waiting_.push_back(std::move(move));
}

void Puzzle::Settle(const std::function<void()>& then) {
  // Lowered before `then`, which may reset the board: Halt would zero the count, and lowering it
  // afterwards would leave -1.
  --moving_;
  if (then) then();
  if (!CanPlay() || waiting_.empty()) return;
  // Taken out of the list before it runs, since the move may itself add to the list or clear it.
  const std::function<void()> next = std::move(waiting_.front());
  waiting_.erase(waiting_.begin());
  next();
}

void Puzzle::Halt() {
  StopRoutines();
  CancelCalls();
  tween::Kill(this);
  // The moves just cancelled will never reach Settle, so without this CanPlay would stay false.
  moving_ = 0;
  waiting_.clear();
}

}  // namespace tolv::puzzles
