/*
 * Runs a lock whose wheels must show another code at each stage. A wheel's button brings up its
 * next symbol, and the lock's button compares all wheels with the code of the current stage. A
 * right code only raises onAccepted; the stage changes when SetStage is called. Past the last
 * stage, the lock's button or OpenIfPassed wins.
 */
#include "puzzles/staged_wheel_lock.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/frames/solving_manager.h"

namespace tolv::puzzles {
namespace {

constexpr float kFlashSeconds = 0.3f;

void ShowSymbol(StagedWheel& wheel, int symbol) {
  wheel.CurrentID = symbol;
  for (int i = 0; i < std::ssize(wheel.ChangeObjects); ++i) wheel.ChangeObjects[i]->SetActive(i == symbol);
}

}  // namespace

TOLV_COMPONENT(StagedWheelLock);

void StagedWheelLock::Describe(Description& d) {
  Puzzle::Describe(d);
  TOLV_FIELDS(wheels, lockbtn, stageLamps, flash, barredText, wrongTexts, attemptText, onAccepted);
  TOLV_OPERATIONS(SetStage, OpenIfPassed);
  d.Operation("RefuseIfBarred", [this] { RefuseIfBarred(); });
}

void StagedWheelLock::OnLoad(Problems& problems) {
  Puzzle::OnLoad(problems);
  if (wheels.empty() || StageCount() == 0 || !lockbtn || !flash) {
    return problems.Add(Self().where, "a staged lock needs wheels with their symbols, a button and a flash");
  }
  for (StagedWheel& wheel : wheels) {
    // With at least one stage and every id in range, each wheel is known to have a symbol, which
    // Next needs for its modulo.
    const auto isSymbol = [&](int id) { return id >= 0 && id < std::ssize(wheel.ChangeObjects); };
    if (!wheel.ChangingBTN || std::ssize(wheel.WinIds) != StageCount() ||
        !std::ranges::all_of(wheel.WinIds, isSymbol)) {
      return problems.Add(Self().where, "each wheel needs a button, and one of its symbols for every stage");
    }
    // The handler keeps a reference into `wheels`, so that vector must not grow or shrink after
    // loading.
    wheel.ChangingBTN->onClick.Add(this, [this, &wheel] { Turn(wheel); });
  }
  lockbtn->onClick.Add(this, [this] { Try(); });
}

void StagedWheelLock::OnEnable() {
  // Put away and brought up again, the wheels stand as the player left them, and the next code is dialled from there.
  if (shown_) {
    flash->alpha = 0;
    return;
  }
  shown_ = true;
  ResetLevel();
}

void StagedWheelLock::ResetBoard() {
  flash->alpha = 0;
  for (StagedWheel& wheel : wheels) ShowSymbol(wheel, 0);
}

void StagedWheelLock::ShowSolution() {
  for (StagedWheel& wheel : wheels) ShowSymbol(wheel, wheel.WinIds.back());
}

void StagedWheelLock::SetStage(int stage) {
  stage_ = stage;
  for (int i = 0; i < std::ssize(stageLamps); ++i) stageLamps[i]->SetActive(i < stage);
}

bool StagedWheelLock::CheckCorrectOrder() const {
  return std::ranges::all_of(wheels, [this](const StagedWheel& wheel) { return wheel.IsRightAt(stage_); });
}

bool StagedWheelLock::RefuseIfBarred() {
  // Only the last code is held back: with three stages, at stage 2. In a frame that is no
  // SolvingManager nothing is barred.
  const auto* solving = dynamic_cast<const level::SolvingManager*>(frame.Get());
  const bool barred = stage_ == StageCount() - 1 && solving && !solving->CanShowSolvingCanvas;
  if (barred) Hub().ShowAlphaText(barredText);
  return barred;
}

void StagedWheelLock::OpenIfPassed() {
  if (stage_ >= StageCount()) Win();
}

void StagedWheelLock::Turn(StagedWheel& wheel) {
  if (!CanPlay() || RefuseIfBarred()) return;
  ShowSymbol(wheel, wheel.Next());
  Play("wheel_tick");
}

void StagedWheelLock::Try() {
  Hub().HideHintGameObject();
  if (!CanPlay() || RefuseIfBarred()) return;
  if (stage_ >= StageCount()) {
    Win();
    return onAccepted.Raise();
  }
  // A fade cut short could leave the flash half lit, so it starts again from 0; two yoyo loops
  // take it up to 1 and back in 0.6 seconds.
  tween::Kill(this);
  flash->alpha = 0;
  tween::Fade(this, flash, 1, kFlashSeconds).Loops(2, Tween::kYoyo);
  const bool right = CheckCorrectOrder();
  Play(right ? "latch" : "locked");
  // `wrongTexts` is indexed only for a wrong code at a stage it covers: with one text, a wrong
  // code at stage 1 gets `attemptText`.
  Hub().ShowAlphaText(right || stage_ >= std::ssize(wrongTexts) ? attemptText : wrongTexts[stage_]);
  if (right) onAccepted.Raise();
}

}  // namespace tolv::puzzles
