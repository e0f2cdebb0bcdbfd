#pragma once

#include "level/core/base_level_manager.h"
#include "level/core/hud/timer_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {

// Plays a level by taps so that its clock reads a chosen time when it ends. Two trial runs learn how many moves it
// takes and how long the last one lasts; the real run sits out the difference before the last move.
class TimedSolve {
 public:
  TimedSolve(int level, Solver::Options options) : level_(level), options_(std::move(options)) {
    {
      Driver trial;
      actions_ = Solver(trial, level_, options_).Solve();
    }
    Driver trial;
    Solver solver(trial, level_, options_);
    PlayToTheLastMove(solver);
    // What is still moving when the last move comes ends in the long wait of the real run.
    trial.Wait(5);
    const float before = Clock(solver);
    solver.Solve();
    lastMove_ = finished_ - before;
    shortest_ = before + lastMove_;
  }

  // The quickest time at which the level can end.
  float Shortest() const { return shortest_; }

  // Gives the clock's reading at the end, which is `seconds` unless that is too soon.
  float SolveAt(Driver& driver, float seconds) {
    Solver solver(driver, level_, options_);
    PlayToTheLastMove(solver);
    driver.Wait(std::max(5.0f, seconds - Clock(solver) - lastMove_));
    // The clock may stand still for part of a wait, so a second one makes up for it.
    driver.Wait(std::max(0.0f, seconds - Clock(solver) - lastMove_));
    solver.Solve();
    return finished_;
  }

 private:
  static float Clock(const Solver& solver) { return solver.Hub().timerManager->Timer; }

  void PlayToTheLastMove(Solver& solver) {
    if (actions_) solver.Play(actions_ - 1);
    level::BaseLevelManager& hub = solver.Hub();
    hub.OnLevelCompleted.Add(&watching_, [this, &hub] { finished_ = hub.timerManager->Timer; });
  }

  int level_;
  Solver::Options options_;
  int actions_ = 0;
  float lastMove_ = 0;
  float shortest_ = 0;
  float finished_ = 0;
  Lifetime watching_;
};

}  // namespace tolv::playtest
