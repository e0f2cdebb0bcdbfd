/*
 * Counts down moves or seconds for the game frame above it, and calls that frame's OutOfMoves when
 * they are gone. OnLoad ties the refills to the frame's events: onReset for the full budget,
 * onMoreMoves for an extra one. The clock runs down in OnUpdate, while moves count only when the
 * game reports them. An offered challenge keeps its clock off until the player accepts.
 */
#include "level/interaction/frames/puzzle_challenge_script.h"

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "data/utility/time_text.h"
#include "engine/render/label.h"
#include "level/interaction/frames/puzzle_manager.h"

namespace tolv::level {
namespace {

constexpr int kExtraMoves = 5;
constexpr float kPulseFromSeconds = 30;
// About 0.78: the clock shrinks by less than a quarter and swells back.
constexpr float kPulseScale = 0.35f / 0.45f;

}  // namespace

// Whole seconds, rounded down after that: 59.9996 becomes 60000 ms and shows 60, while 59.4 shows
// 59. Below zero counts as zero.
std::string ClockText(float seconds) {
  // To the millisecond first, so that a count that has just reached a second shows it.
  return data::UtilityClass::SecondsToHoursFormat(RoundToInt(std::max(seconds, 0.0f) * 1000) / 1000);
}

TOLV_COMPONENT(PuzzleChallengeScript);

void PuzzleChallengeScript::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(TotalMoves, TotalTime, offered, MoveText, TimerText, Clock, withMoves, withTimer);
  TOLV_OPERATIONS(OnMoveUsed, OutOfMovesReset, AddExtraMoves, AddExtraTime, PauseTime, PlayTime);
}

void PuzzleChallengeScript::OnLoad(Problems& problems) {
  frame_ = Self().FindAbove<GameFrame>();
  if (!frame_) return problems.Add(Self().where, "a challenge belongs in a puzzle, mini game or hidden-object frame");
  frame_->onReset.Add(this, [this] { OutOfMovesReset(); });
  frame_->onMoreMoves.Add(this, [this] { AddExtraMoves(); });
  if (TotalMoves > 0 && TotalTime > 0) problems.Add(Self().where, "a challenge counts moves or time, not both");
  if (!offered) return;

  auto* puzzle = dynamic_cast<PuzzleManager*>(frame_.Get());
  if (!puzzle || IsMovesPuzzle()) return problems.Add(Self().where, "only a puzzle with a time can offer a challenge");
  puzzle->onOpened.Add(this, [this, puzzle] {
    if (offered && !puzzle->isUnlimited) puzzle->PuzzleChallengeShowPanel();
  });
  puzzle->OnPuzzleChallengeAccepted.Add(this, [this] {
    // Cleared before the refill, because AddExtraTime does nothing while the offer stands.
    offered = false;
    OutOfMovesReset();
  });
}

void PuzzleChallengeScript::OnCreate() {
  OutOfMovesReset();
  data::DataManager* store = data::DataManager::Instance();
  if (!store) return;
  // The testers' short cuts.
  store->RedcueTimerPuzzle.Add(this, [this] {
    CurrentMove = 1;
    CurrentTime = 4;
  });
  store->RedcueMovePuzzle.Add(this, [this] {
    CurrentMove = std::max(CurrentMove - 1, 1);
    OnMoveUsed();
  });
}

void PuzzleChallengeScript::OnUpdate() {
  const bool running = IsTimerChallengeAccepted && !pauseTime_ && IsCounting() && !frame_->IsPaused();
  if (running) {
    CurrentTime -= Time::Delta();
    if (CurrentTime <= 0) {
      CurrentTime = 0;
      // Stops the clock, so that OutOfMoves is called once and not at every update. AddExtraTime
      // starts it again.
      IsTimerChallengeAccepted = false;
      frame_->OutOfMoves();
    }
  }
  // `running` was worked out before the countdown, so the test for time left silences the ticking
  // in the very update in which time runs out.
  Pulse(running && CurrentTime > 0 && CurrentTime <= kPulseFromSeconds);
  if (frame_->IsOpen()) ShowBudget();
}

bool PuzzleChallengeScript::IsCounting() const {
  return frame_->IsOpen() && !frame_->IsDecided() && !frame_->isUnlimited;
}

void PuzzleChallengeScript::OnMoveUsed() {
  // Without a budget of moves the count starts at zero, and moves pass uncounted.
  if (!IsCounting() || CurrentMove <= 0) return;
  if (--CurrentMove == 0) frame_->OutOfMoves();
}

// Has to come before the frame is decided, since IsCounting is false from then on. Going from 1 to
// 0 here does not call OutOfMoves.
void PuzzleChallengeScript::OnWinningMove() {
  if (!IsCounting() || CurrentMove <= 0) return;
  --CurrentMove;
  ShowBudget();
}

void PuzzleChallengeScript::OutOfMovesReset() {
  CurrentMove = TotalMoves;
  // AddExtraTime adds to what is left, so the rest must go first: with 12 of 90 seconds left, a
  // reset gives 90, not 102.
  CurrentTime = 0;
  AddExtraTime(TotalTime);
  ShowBudget();
}

void PuzzleChallengeScript::AddExtraMoves() {
  if (TotalMoves <= 0 && IsMovesPuzzle()) return;
  // Set, not added to, so the count is five whatever was left. For a game of moves the next call
  // returns at once.
  if (TotalMoves > 0) CurrentMove = kExtraMoves;
  AddExtraTime(TotalTime);

  const data::DataManager* store = data::DataManager::Instance();
  if (!store) return;
  const FrameKind kind = frame_->GetKind();
  const char* type = kind == FrameKind::kPuzzle ? "PUZZLE" : kind == FrameKind::kMiniGame ? "MINIGAME" : "HIDDENGAME";
  data::analytics::AnalyticsPuzzleOutOfTimeOrPuzzle(store->gameData.CurrentLevel, type, "EXTRA_MOVES",
                                                    IsMovesPuzzle() ? "OUTOFMOVES" : "OUTOFTIMER");
}

void PuzzleChallengeScript::AddExtraTime(float seconds) {
  if (IsMovesPuzzle() || offered) return;
  CurrentTime += seconds;
  IsTimerChallengeAccepted = true;
  pauseTime_ = false;
}

void PuzzleChallengeScript::ShowBudget() {
  const bool limited = !frame_->isUnlimited;
  for (Object* each : withMoves) each->SetActive(limited && TotalMoves > 0);
  for (Object* each : withTimer) each->SetActive(limited && !IsMovesPuzzle() && !offered);
  if (MoveText) MoveText->SetText(std::to_string(CurrentMove));
  if (TimerText) TimerText->SetText(ClockText(CurrentTime));
}

void PuzzleChallengeScript::Pulse(bool on) {
  // Called at every update, so it acts only on a change; otherwise the tween would start afresh
  // each time.
  if (!Clock || on == pulse_.IsRunning()) return;
  pulse_.Kill();
  ticking_.Stop();
  Clock->scale = {1, 1};
  if (!on) return;
  // A quarter of a second each way makes a beat of half a second, the same as the ticking below.
  // Change both together.
  pulse_ = tween::Scale(this, Clock, kPulseScale, 0.25f).Loops(Tween::kForever, Tween::kYoyo);
  ticking_ = Every(0, 0.5f, [] { Audio::Get().Play("tick"); });
}

}  // namespace tolv::level
